/*
 * Checks the garage, the paint picker, the car set and the debug module by calling the methods
 * their buttons would call. Each fixture builds its objects switched off, fills in the behaviours'
 * fields, and comes alive in Open(), which switches the root on and runs one frame. Stored keys
 * therefore have to be written before Open(). Results are read back from the objects, the
 * preferences, the log and a recording ad facade whose rewards arrive only when a test calls
 * PayOut().
 */
#include "menus/CarPaint.h"
#include "menus/DebugModule.h"
#include "menus/InventorySystem.h"
#include "menus/carSet.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gameplay/InfoPopup.h"
#include "menus/MenuFixture.h"
#include "platform/analytics_service/AnalyticsService.h"
#include "platform/engine/storage/Log.h"

namespace {

using engine::SceneObject;
using menustest::MenuFixture;
using menustest::Strings;

// The browsing cases below wrap at this number, so a different count would need new expected lists
// there.
constexpr int kCars = 5;

/// A garage of five cars, each with a model, a paint panel and three paints, four bars, the
/// select button and the info pop-up; built inactive and opened by Open().
struct Garage : MenuFixture {
    explicit Garage(bool withFacade = true) : MenuFixture(withFacade) {
        // The selection leads to this scene. It is registered empty, so the test stays in it and
        // can read its name.
        engine.Scenes().Register("FakeLoading", [](engine::Engine&) {});
        garage.debugModule = std::make_shared<DebugModule>();
        for (int car = 0; car < kCars; ++car) {
            auto record = std::make_shared<ItemData>();
            record->itemName = "Car " + std::to_string(car);
            record->detail = "CAR_" + std::to_string(car);
            // Car 2 gives f = 0.3 and so the figures 0.3, 0.4, 0.5 and 0.6. The last car ends at
            // 0.8, which keeps every figure within a bar's 0 to 1.
            const float f = 0.1f * static_cast<float>(car + 1);
            record->sliderValue = {f, f + 0.1f, f + 0.2f, f + 0.3f};
            for (int paint = 0; paint < 3; ++paint) {
                // The name holds both numbers: paint 2 of car 1 is "paint 12", so a check on it
                // shows which car's list was used as well as which paint.
                record->VehicalSkin.push_back({"paint " + std::to_string(car * 10 + paint), {}});
            }
            record->_bodyMat = std::make_shared<engine::Material>();
            // The records, models and paint panels are matched by position, so each pass of the
            // loop adds one to each list.
            garage.items.push_back(record);
            garage.vahical.emplace_back(engine.CreateObject("Model_" + std::to_string(car), &root));
            garage.paintPnl.emplace_back(
                engine.CreateObject("Paint_" + std::to_string(car), &root));
        }
        for (int k = 0; k < 4; ++k) {
            auto& bar = engine.CreateObject("Bar_" + std::to_string(k), &root)
                            .AddBehaviour<engine::Image>();
            // Bars start empty, so a filled bar can only be the garage's work.
            bar.FillAmount(0.0f);
            garage.sliderImg.emplace_back(bar);
        }
        garage._selectBtn = engine.CreateObject("btnSelect", &root).AddBehaviour<engine::Button>();
        SceneObject& popupHolder = engine.CreateObject("InfoPopup", &root);
        auto& popup = popupHolder.AddBehaviour<InfoPopup>();
        popupPanel = &engine.CreateObject("popupPnl", &popupHolder);
        popupPanel->SetSwitchedOn(false);
        popup.popupPnl = *popupPanel;
        popupText = &engine.CreateObject("inftoText", popupPanel).AddBehaviour<engine::Text>();
        popup.inftoText = *popupText;
    }
    void Open() {
        root.SetSwitchedOn(true);
        engine.StepFrame(0.02);
    }
    /// The models shown now, by index.
    std::vector<int> Shown() const {
        // Collects every model that is on instead of stopping at the first, so a comparison with
        // {1} also proves that the previous car was hidden.
        std::vector<int> shown;
        for (int car = 0; car < kCars; ++car) {
            if (garage.vahical[static_cast<std::size_t>(car)]->OwnActive()) {
                shown.push_back(car);
            }
        }
        return shown;
    }
    // True only if the button is both shown and pressable; a false result does not tell which of
    // the two failed.
    bool SelectShown() const {
        return garage._selectBtn->Object().OwnActive() && garage._selectBtn->interactable;
    }

    // The root has to stay declared before the garage, because members are initialised in this
    // order and the garage is added to the root.
    SceneObject& root = Inactive("Garage");
    InventorySystem& garage = root.AddBehaviour<InventorySystem>();
    SceneObject* popupPanel = nullptr;
    engine::Text* popupText = nullptr;
};

TEST(Menus, GarageOnAFreshInstallationOffersOnlyTheFirstCar) {
    Garage garage;
    // Capturing starts before Open() because the line about the first car is written while the
    // garage opens.
    engine::LogCapture log;
    garage.Open();
    EXPECT_EQ(garage.Shown(), (std::vector<int>{0}));
    EXPECT_TRUE(garage.SelectShown());
    EXPECT_TRUE(log.Contains("isLockedFalse"));
    garage.garage.btnNextItem(1);
    EXPECT_EQ(garage.Shown(), (std::vector<int>{1}));
    EXPECT_TRUE(garage.garage.paintPnl[1]->OwnActive());
    EXPECT_FALSE(garage.garage.paintPnl[0]->OwnActive());
    EXPECT_FALSE(garage.SelectShown());
    EXPECT_TRUE(log.Contains("isLockedTrue"));
}

TEST(Menus, GarageBarsFillToTheCarsFiguresInHalfASecond) {
    Garage garage;
    garage.Open();
    garage.garage.setItem(2);
    // Half a second is the whole animation, so the bars are compared with their final values: 0.3
    // to 0.6 for car 2.
    garage.Advance(0.5);
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_FLOAT_EQ(garage.garage.sliderImg[k]->FillAmount(),
                        garage.garage.items[2]->sliderValue[k]);
    }
}

TEST(Menus, GarageBrowsesWithTheSignOfItsSteps) {
    struct Case {
        int start;
        std::vector<int> steps;
        std::vector<int> shown;
        int position;
    };
    // The expected positions follow a remainder by five that keeps its sign, and the car shown is
    // the position without its sign. Stepping back from 0 gives -1 and shows car 1, not car 4;
    // from -4 it gives 0. A step of 7 from 4 gives 11, which leaves 1.
    const Case cases[] = {
        {0, {1, 1, 1, 1, 1}, {1, 2, 3, 4, 0}, 0},
        {0, {-1, -1, -1, -1, -1}, {1, 2, 3, 4, 0}, 0},
        {-3, {1}, {2}, -2},
        {0, {-1, -1}, {1, 2}, -2},
        {4, {7}, {1}, 1},
    };
    for (const Case& c : cases) {
        Garage garage;
        garage.Open();
        garage.garage.index = c.start;
        std::vector<int> shown;
        for (int step : c.steps) {
            garage.garage.btnNextItem(step);
            // at(0) throws when no model is shown, so an empty garage fails the test instead of
            // reading past the list.
            shown.push_back(garage.Shown().at(0));
        }
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(garage.garage.index, c.position);
    }
}

TEST(Menus, GarageSelectsTheCarOnDisplayNeverANegativeNumber) {
    Garage garage;
    analytics_service::EventCapture events;
    // Car 2 has to be stored as unlocked before the garage opens; otherwise the select button
    // would not be offered and the test would stop at its assertion.
    garage.engine.Prefs().WriteInt("CAR_2", 2);
    garage.Open();
    garage.garage.btnNextItem(-1);
    // The position is now -2 while car 2 is on display. The stored choice has to be 2, since later
    // scenes read it as a car number.
    garage.garage.btnNextItem(-1);
    EXPECT_EQ(garage.Shown(), (std::vector<int>{2}));
    ASSERT_TRUE(garage.SelectShown());
    garage.garage.btnSelet();
    EXPECT_EQ(garage.engine.Prefs().ReadInt("CAR_NAME"), 2);
    EXPECT_EQ(garage.engine.Prefs().ReadText("FakeLoading"), "ModeSelection");
    EXPECT_EQ(garage.Scene(), "FakeLoading");
    EXPECT_EQ(events.Names(), (Strings{"_Car Selection"}));
}

TEST(Menus, GarageUnlocksACarForARewardedAdForGood) {
    // Carries the unlock out of the block, because the first fixture and its preferences are gone
    // when the second one is built.
    std::int32_t stored = 0;
    {
        Garage garage;
        garage.Open();
        garage.garage.setItem(3);
        // Set along with setItem so that the position and the car on display agree before the
        // purchase.
        garage.garage.index = 3;
        ASSERT_FALSE(garage.SelectShown());
        garage.garage.BuySingleCar();
        ASSERT_TRUE(garage.facade->PayOut());
        EXPECT_EQ(garage.engine.Prefs().ReadInt("CAR_3"), 3);
        EXPECT_FALSE(garage.garage.items[3]->isLock);
        EXPECT_TRUE(garage.SelectShown());
        EXPECT_TRUE(garage.popupPanel->OwnActive());
        EXPECT_EQ(garage.popupText->Content(),
                  "YOU CAR IS READY FOR DRIVE AND UNLOCKED SUCCESSFULY");
        stored = garage.engine.Prefs().ReadInt("CAR_3");
    }
    // The next visit to the garage shows car 3 unlocked.
    Garage again;
    again.engine.Prefs().WriteInt("CAR_3", stored);
    again.Open();
    again.garage.btnNextItem(3);
    EXPECT_TRUE(again.SelectShown());
}

TEST(Menus, GarageWithoutAFacadeUnlocksNothing) {
    Garage garage(false);
    garage.Open();
    garage.garage.btnNextItem(1);
    garage.garage.BuySingleCar();
    // Asks whether the key exists at all, so that even a stored zero would fail.
    EXPECT_FALSE(garage.engine.Prefs().Holds("CAR_1"));
    EXPECT_FALSE(garage.SelectShown());
}

TEST(Menus, GarageRepaintsTheCarOnDisplayOnlyWithOneOfItsPaints) {
    Garage garage;
    garage.Open();
    garage.garage.btnNextItem(1);
    // Refers to the record's own member, so the checks would follow the car even if it were given
    // another material.
    const auto& material = garage.garage.items[1]->_bodyMat;
    // With three paints the valid numbers are 0 to 2; these two lie just outside either end and
    // must leave the picture unset.
    for (int paint : {3, -1}) {
        garage.garage.carPait(paint);
        EXPECT_EQ(material->mainPicture.id, "");
    }
    garage.garage.carPait(2);
    EXPECT_EQ(material->mainPicture.id, "paint 12");
}

TEST(Menus, GarageScalesPanelsInAndOut) {
    Garage garage;
    garage.Open();
    SceneObject& panel = garage.Object("PaintShop");
    garage.garage.inPnl(panel);
    garage.Advance(0.5);
    // The comparison is exact, so the animation has to land on its end value, not merely come
    // close to it.
    EXPECT_EQ(panel.GetTransform().LocalScale(), (engine::Vec3{1.5f, 1.5f, 1.5f}));
    garage.garage.outPnl(panel);
    garage.Advance(0.5);
    EXPECT_EQ(panel.GetTransform().LocalScale(), (engine::Vec3{0, 0, 0}));
}

/// One car's paint picker with four paint buttons (lock icon first) and its unlock offer.
struct PaintPicker : MenuFixture {
    PaintPicker() : MenuFixture(true) {
        picker.Car_ID = "CAR_1_PAINTS";
        // There are four buttons for a total of 3: button 0 is open with nothing stored, and the
        // other three are the ones that change.
        picker.totalPaint = 3;
        for (int i = 0; i < 4; ++i) {
            SceneObject& button = engine.CreateObject("btnPaint_" + std::to_string(i), &panel);
            // The lock has to be the button's first child, because Look() reads Child(0).
            engine.CreateObject("Lock", &button);
            auto& b = button.AddBehaviour<engine::Button>();
            // Buttons start unpressable, so an 'O' in Look() can only come from the picker.
            b.interactable = false;
            picker.btnCarPaint.emplace_back(b);
        }
        picker.UnlockAllSkinsBtn = engine.CreateObject("btnUnlockAllSkins", &panel);
    }
    void Open() {
        panel.SetSwitchedOn(true);
        engine.StepFrame(0.02);
    }
    /// Per paint button: 'O' open with its lock hidden, 'L' locked with its lock shown.
    std::string Look() const {
        std::string look;
        for (const auto& button : picker.btnCarPaint) {
            const bool lockShown = button->Object().Child(0).OwnActive();
            // A button whose lock and state disagree becomes '?', which matches no expected look
            // and so fails the comparison.
            look += button->interactable && !lockShown   ? 'O'
                    : !button->interactable && lockShown ? 'L'
                                                         : '?';
        }
        return look;
    }
    bool OfferShown() const { return picker.UnlockAllSkinsBtn->OwnActive(); }

    SceneObject& panel = Inactive("PaintPanel");
    CarPaint& picker = panel.AddBehaviour<CarPaint>();
};

TEST(Menus, PaintPickerOpensByItsStoredKeys) {
    struct Case {
        int carKey, allSkins;
        std::string look;
        bool offer;
    };
    // All four combinations show that the two keys work separately: the car's key alone decides
    // the locks, and the all-skins key alone decides the offer. With 0 and 1 the paints stay
    // locked although the offer is gone.
    for (const Case& c : {Case{0, 0, "OLLL", true}, Case{0, 1, "OLLL", false},
                          Case{2, 0, "OOOO", true}, Case{2, 1, "OOOO", false}}) {
        SCOPED_TRACE(c.look + (c.offer ? " with offer" : ""));
        PaintPicker paint;
        paint.engine.Prefs().WriteInt("CAR_1_PAINTS", c.carKey);
        paint.engine.Prefs().WriteInt("AllSkinsUnlockedCAR_1_PAINTS", c.allSkins);
        paint.Open();
        EXPECT_EQ(paint.Look(), c.look);
        EXPECT_EQ(paint.OfferShown(), c.offer);
    }
}

TEST(Menus, PaintUnlockOpensEveryPaintAndKeepsThemOpen) {
    {
        PaintPicker paint;
        engine::LogCapture log;
        paint.Open();
        paint.picker.UnlockAllSkins(2);
        // Asking for the ad opens nothing yet; the paints change only with the payout.
        EXPECT_EQ(paint.Look(), "OLLL");
        ASSERT_TRUE(paint.facade->PayOut());
        EXPECT_EQ(paint.Look(), "OOOO");
        EXPECT_FALSE(paint.OfferShown());
        EXPECT_EQ(paint.engine.Prefs().ReadInt("CAR_1_PAINTS"), 2);
        EXPECT_EQ(paint.engine.Prefs().ReadInt("AllSkinsUnlockedCAR_1_PAINTS"), 1);
        EXPECT_TRUE(log.Contains("Unlock Car Skin"));
    }
    PaintPicker again;
    again.engine.Prefs().WriteInt("CAR_1_PAINTS", 2);
    again.engine.Prefs().WriteInt("AllSkinsUnlockedCAR_1_PAINTS", 1);
    again.Open();
    EXPECT_EQ(again.Look(), "OOOO");
    EXPECT_FALSE(again.OfferShown());
}

TEST(Menus, CarSetHidesItsCarsWhileShownAndOffShowsThem) {
    MenuFixture game;
    SceneObject& cars = game.Object("Cars");
    SceneObject& shop = game.Inactive("PaintShop");
    auto& set = shop.AddBehaviour<carSet>();
    // Set while the shop is still off, because the cars are hidden as it is switched on.
    set.cars = cars;
    shop.SetSwitchedOn(true);
    EXPECT_FALSE(cars.OwnActive());
    set.off();
    EXPECT_TRUE(cars.OwnActive());
}

TEST(Menus, DebugModuleWritesOnlyWhenSwitchedOn) {
    engine::LogCapture log;
    DebugModule module;
    module.showLog("quiet");
    module.isShowLog = true;
    module.showLog("Index is 2");
    // One line in total proves that the first message was dropped, not just written without the
    // prefix.
    EXPECT_EQ(log.Sink().Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("Log Module Activate ===>Index is 2"));
}

}  // namespace
