/*
 * Assembles the garage scene around one InventorySystem, which receives the car records, models,
 * stat bars, paint panels and buttons built here. Each per-car list is filled in catalogue order,
 * so one index means the same car in all of them. Buttons call back into the garage or the paint
 * pickers, while the paint shop's open and close buttons go through handles. The records and the
 * turntable models share each car's body material, so a paint set on it shows on the model.
 */
#include "menus/CameraFit.h"
#include "menus/CarPaint.h"
#include "menus/DebugModule.h"
#include "menus/InventorySystem.h"
#include "menus/ItemData.h"
#include "menus/RotateObject.h"
#include "menus/TopBar.h"
#include "menus/carSet.h"
#include "platform/engine/media/Camera.h"
#include "platform/engine/media/Renderer.h"
#include "profile/CONSTANTS.h"
#include "scenes/CarPaints.h"
#include "scenes/Catalogue.h"
#include "scenes/MenuScenes.h"
#include "scenes/MenuWidgets.h"

#include <memory>
#include <string>

namespace scenes {

namespace {

using engine::Handle;
using engine::SceneObject;

// One full turn takes 12 seconds.
constexpr float kTurntableDegreesPerSecond = 30.0f;

std::shared_ptr<ItemData> Record(std::size_t car) {
    const CarRecord& source = Cars()[car];
    auto record = std::make_shared<ItemData>();
    record->itemName = source.name;
    record->sliderValue = {source.speed, source.acceleration, source.handling, source.boost};
    // Only the first car of the catalogue starts unlocked.
    record->isLock = car > 0;
    record->detail = source.detail;
    // Keeps the catalogue's order, so a paint button's index also finds its picture in
    // VehicalSkin.
    for (const engine::Color& paint : source.paints) {
        record->VehicalSkin.push_back(PaintPicture(paint));
    }
    record->_bodyMat = CarBodyMaterial(car);
    return record;
}

/// The garage camera looks down on the turntable and keeps it whole on any screen.
void BuildCamera(engine::Engine& engine) {
    SceneObject& camera = Create(engine, "GarageCamera");
    camera.GetTransform().Position({0, 12, 0});
    camera.GetTransform().Euler({90, 0, 0});
    camera.AddBehaviour<engine::Camera>();
    auto& fit = camera.AddBehaviour<CameraFit>();
    fit._adjustMode = CameraFit::Mode::Dynamic;
    // The kept area is 16 by 9 units, and the horizontal angle below is derived with the same
    // ratio; change them together.
    fit._mainAreaWidth = 16.0f;
    fit._mainAreaHeight = 9.0f;
    fit._verticalFOV = 60.0f;
    fit._horizontalFOV = CameraFit::AngleConversionByRatio(60.0f, 16.0f / 9.0f);
}

/// One model per car: its body turning on the table, painted through its body material, and
/// its name in front of it.
void BuildModels(engine::Engine& engine, InventorySystem& garage) {
    SceneObject& showroom = Create(engine, "Showroom");
    // Appends one model per record, in the order of garage.items, so that both lists can be read
    // with the same car index.
    for (std::size_t car = 0; car < Cars().size(); ++car) {
        SceneObject& model = Create(engine, std::string(Cars()[car].name), &showroom, false);
        SceneObject& turntable = Create(engine, "Body", &model);
        turntable.AddBehaviour<RotateObject>().rotationVector = {0, kTurntableDegreesPerSecond, 0};
        auto& body = turntable.AddBehaviour<engine::SpriteRenderer>();
        body.sprite = {"car", {170, 340}};
        body.material = CarBodyMaterial(car);
        SceneObject& name = Create(engine, "Name", &model);
        name.GetTransform().LocalPosition({0, 0, -2.5f});
        auto& label = name.AddBehaviour<engine::TextLabel>();
        label.content = Cars()[car].name;
        label.size = 0.5f;
        garage.vahical.emplace_back(model);
    }
}

void BuildStats(SceneObject& canvas, InventorySystem& garage) {
    // Right of the previous-car button.
    SceneObject& stats = Widget(canvas, "Stats", {-520, 60}, {480, 460});
    // Same order as sliderValue in Record: bar 0 is speed and bar 3 is boost. Reordering one
    // without the other would put values under the wrong caption.
    const char* names[] = {"SPEED", "ACCELERATION", "HANDLING", "BOOST"};
    for (int k = 0; k < 4; ++k) {
        // Rows lie 100 apart and centred on the panel: -150, -50, 50 and 150.
        const float y = static_cast<float>(k) * 100 - 150;
        Label(stats, std::string("Caption") + names[k], names[k], {0, y - 25}, {440, 40}, 28);
        auto& bar = Widget(stats, std::string("Bar") + names[k], {0, y + 15}, {440, 28})
                        .AddBehaviour<engine::Image>();
        bar.color = {0.2f, 0.85f, 1.0f, 1.0f};
        bar.FillAmount(0.0f);
        garage.sliderImg.emplace_back(bar);
    }
}

/// The paint picker of one car: a button per paint (its lock icon first) and the offer to
/// unlock them all.
void BuildPaintPicker(SceneObject& shop, InventorySystem& garage, std::size_t car) {
    SceneObject& panel =
        Widget(shop, "PaintPanel_" + std::to_string(car), {0, 0}, {760, 460}, false);
    auto& picker = panel.AddBehaviour<CarPaint>();
    // Numbered from zero like the catalogue, so the third car uses CAR_2_PAINTS. Moving a car in
    // the catalogue changes its key.
    picker.Car_ID = "CAR_" + std::to_string(car) + "_PAINTS";
    const auto& paints = Cars()[car].paints;
    // One less than the number of paints, which is also the last paint's index: three paints give
    // 2.
    picker.totalPaint = static_cast<std::int32_t>(paints.size()) - 1;
    for (std::size_t k = 0; k < paints.size(); ++k) {
        // Centres the row with 160 between buttons: three paints sit at -160, 0 and 160, four at
        // -240, -80, 80 and 240.
        SceneObject& widget =
            Widget(panel, "btnPaint_" + std::to_string(k),
                   {static_cast<float>(k) * 160 - static_cast<float>(paints.size() - 1) * 80, 0},
                   {kFingerUnits, kFingerUnits});
        Widget(widget, "Lock", {0, 0}, {60, 60}).AddBehaviour<engine::Image>().sprite = {
            "icon_lock", {64, 64}};
        // The call carries only the paint's index and not the car's, so the garage has to know
        // which car is showing.
        engine::Button& button = AddButton(
            widget, Call(garage, &InventorySystem::carPait, static_cast<std::int32_t>(k)));
        button.faceImage->color = paints[k];
        // Every paint button starts disabled, the first included; the picker gets them through
        // btnCarPaint.
        button.interactable = false;
        picker.btnCarPaint.emplace_back(button);
    }
    // Numbered from one, unlike Car_ID: car 0 passes 1 here while its Car_ID says CAR_0_PAINTS.
    const auto paintKey = static_cast<std::int32_t>(car) + 1;
    picker.UnlockAllSkinsBtn =
        ButtonWidget(panel, "btnUnlockAllSkins", "UNLOCK ALL PAINTS (AD)", {0, 150},
                     Call(picker, &CarPaint::UnlockAllSkins, paintKey), {480, kFingerUnits})
            .Object();
    garage.paintPnl.emplace_back(panel);
}

void BuildPaintShop(SceneObject& canvas, InventorySystem& garage) {
    SceneObject& shop = Widget(canvas, "PaintShop", {0, -40}, {760, 460}, false);
    // The shop starts at zero scale as well as hidden, so switching it on alone would show
    // nothing.
    shop.GetTransform().LocalScale({0, 0, 0});
    shop.AddBehaviour<engine::Image>().color = {0.05f, 0.05f, 0.1f, 0.9f};
    auto& hideStats = shop.AddBehaviour<carSet>();
    // Needs the Stats widget to exist on the canvas already, so BuildStats has to run before this.
    hideStats.cars = canvas.FindChild("Stats");
    for (std::size_t car = 0; car < Cars().size(); ++car) {
        BuildPaintPicker(shop, garage, car);
    }
    // Both handles are tested at the press, since either object may be gone by then. The carSet
    // behaviour is used without a test and must stay on the shop.
    ButtonWidget(shop, "btnClose", "X", {300, -150},
                 [garage = Handle<InventorySystem>(garage), shop = Handle<SceneObject>(shop)] {
                     if (garage && shop) {
                         garage->outPnl(*shop);
                         shop->GetBehaviour<carSet>()->off();
                     }
                 },
                 {kFingerUnits, kFingerUnits});
    // Opening shows the shop afresh, so that it hides the stats again each time.
    ButtonWidget(canvas, "btnPaint", "PAINT", {640, 250},
                 [garage = Handle<InventorySystem>(garage), shop = Handle<SceneObject>(shop)] {
                     if (garage && shop) {
                         shop->SetSwitchedOn(false);
                         shop->SetSwitchedOn(true);
                         garage->inPnl(*shop);
                     }
                 });
}

}  // namespace

void BuildCarSelectionScene(engine::Engine& engine) {
    BuildCamera(engine);
    MenuScreen screen = BeginMenuScreen(engine, "GARAGE");
    screen.topBar.OnbackPressed = {
        Call(screen.topBar, &TopBar::ChangeScene, std::string_view(CONSTANTS::MAIN_MANU_SCENE))};
    SceneObject& canvas = screen.canvas;
    // Created ahead of the widgets because their callbacks bind to it.
    auto& garage = Create(engine, "Garage", &canvas).AddBehaviour<InventorySystem>();
    garage.debugModule = std::make_shared<DebugModule>();
    for (std::size_t car = 0; car < Cars().size(); ++car) {
        garage.items.push_back(Record(car));
    }
    BuildModels(engine, garage);
    BuildStats(canvas, garage);
    ButtonWidget(canvas, "btnPrevious", "<", {-850, 60},
                 Call(garage, &InventorySystem::btnNextItem, -1), {kFingerUnits, 160});
    ButtonWidget(canvas, "btnNext", ">", {850, 60}, Call(garage, &InventorySystem::btnNextItem, 1),
                 {kFingerUnits, 160});
    garage._selectBtn = ButtonWidget(canvas, "btnSelect", "SELECT", {0, 375},
                                     Call(garage, &InventorySystem::btnSelet), {400, kFingerUnits});
    // This button and the lock icon below both go into whileLocked, so the garage can treat them
    // as one group.
    garage.whileLocked.emplace_back(ButtonWidget(canvas, "btnUnlockCar", "UNLOCK (AD)", {640, 400},
                                                 Call(garage, &InventorySystem::BuySingleCar),
                                                 {360, kFingerUnits})
                                        .Object());
    // Over the car on the turntable, where the select button would be.
    auto& lock = Widget(canvas, "CarLock", {0, 250}, {90, 90}).AddBehaviour<engine::Image>();
    lock.sprite = {"icon_lock", {64, 64}};
    garage.whileLocked.emplace_back(lock.Object());
    BuildPaintShop(canvas, garage);
    EndMenuScreen(screen);
}

}  // namespace scenes
