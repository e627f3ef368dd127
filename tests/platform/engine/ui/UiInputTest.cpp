/*
 * Checks how input reaches buttons and sliders: by a point on the screen, through `HitTest` and
 * `Click`, and by an object's path, through `Press` and `SetSlider`. The fixture builds a canvas
 * and its widgets, and each button appends its name to a shared journal when clicked, so a test
 * can tell which one reacted and how often. Parameterised cases build one fixed scene, apply a
 * single change to it and compare the outcome. The current selection is checked alongside, since a
 * successful click or press also moves it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/engine/scene/Recorder.h"
#include "platform/engine/ui/UiInput.h"
#include "platform/engine/ui/UiRect.h"
#include "platform/engine/ui/UiSelection.h"
#include "platform/engine/ui/UiWidgets.h"

namespace enginetest {
namespace {

using engine::Button;
using engine::PressFailure;
using engine::SceneObject;
using engine::Vec2;

/// A canvas of the reference size with widgets whose presses are journalled.
class UiInput : public EngineTest {
  protected:
    SceneObject& canvas = engine.CreateObject("Canvas");
    std::vector<std::string> pressed;

    // The canvas must carry its behaviour before widgets are placed under it and measured.
    UiInput() { canvas.AddBehaviour<engine::Canvas>(); }

    /// A button of 200 x 100 canvas units centred at `centre`, with its own target image.
    Button& MakeButton(const std::string& name, SceneObject& parent, Vec2 centre = {960, 540}) {
        SceneObject& object = engine.CreateObject(name, &parent);
        auto& rect = object.AddBehaviour<engine::UiRect>();
        // With both anchors on the parent's top-left corner the rect does not stretch, and
        // `offset` reads as plain canvas coordinates. The default centre covers x 860 to 1060 and
        // y 490 to 590.
        rect.anchorFrom = rect.anchorTo = {0, 0};
        rect.offset = centre;
        rect.size = {200, 100};
        auto& button = object.AddBehaviour<Button>();
        button.faceImage = object.AddBehaviour<engine::Image>();
        // The name is captured by value, as the parameter is gone by the time of a click. The
        // journal is reached through the fixture, which outlives the click.
        button.clicked.AddPersistent([this, name] { pressed.push_back(name); });
        return button;
    }
    SceneObject& Panel(const std::string& name) {
        SceneObject& panel = engine.CreateObject(name, &canvas);
        // The panel covers the whole canvas, so a button's `centre` means the same point whether
        // its parent is the panel or the canvas. It carries no control and so cannot be the result
        // of a hit test.
        panel.AddBehaviour<engine::UiRect>().FillParent();
        return panel;
    }
};

struct HitCase {
    // Also used as the test's name. gtest takes only letters, digits and underscores there, and
    // names within a suite must differ.
    const char* name;
    /// Changes the scene below; the back button is always there.
    std::function<void(SceneObject& top, Button& front)> change;
    const char* expected;
    // gtest finds this by argument lookup and prints the name in a failure message in place of the
    // raw bytes of the struct.
    friend void PrintTo(const HitCase& c, std::ostream* os) { *os << c.name; }
};

class UiHitTest : public UiInput, public ::testing::WithParamInterface<HitCase> {};

// Drawn in this order at the centre of the screen: btnBack, then pnlTop with btnUnder and
// btnFront, then btnFar elsewhere.
TEST_P(UiHitTest, PicksTheTopmostUsableControl) {
    MakeButton("btnBack", canvas);
    SceneObject& top = Panel("pnlTop");
    MakeButton("btnUnder", top);
    Button& front = MakeButton("btnFront", top);
    // Drawn last but covering only x 100 to 300 and y 150 to 250. A search that took the last
    // control without testing the point would return this one.
    MakeButton("btnFar", canvas, {200, 200});
    // The change is made after the whole scene stands, so a case can switch off or scale what is
    // already there.
    GetParam().change(top, front);

    engine::Control* hit = engine::HitTest(engine, {960, 540});
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->Object().Name(), GetParam().expected);
}

// Each case disables the front button, or the panel around it, in a different way. Losing the
// button alone uncovers `btnUnder` in the same panel; losing the panel takes both and uncovers
// `btnBack`.
INSTANTIATE_TEST_SUITE_P(
    UiInput, UiHitTest,
    ::testing::Values(
        HitCase{"LaterDrawsOnTop", [](SceneObject&, Button&) {}, "btnFront"},
        HitCase{"SkipsNotInteractable", [](SceneObject&, Button& b) { b.interactable = false; },
                "btnUnder"},
        HitCase{"SkipsInactive", [](SceneObject&, Button& b) { b.Object().SetSwitchedOn(false); },
                "btnUnder"},
        HitCase{"SkipsHiddenImage", [](SceneObject&, Button& b) { b.faceImage->enabled = false; },
                "btnUnder"},
        HitCase{"SkipsInactivePanel", [](SceneObject& top, Button&) { top.SetSwitchedOn(false); },
                "btnBack"},
        HitCase{"SkipsScaledAway",
                [](SceneObject& top, Button&) {
                    top.GetTransform().LocalScale({0, 0, 0});
                },
                "btnBack"},
        // A deeper object of an earlier branch stays under a later sibling.
        HitCase{"LaterBranchOverDeeperChild",
                [](SceneObject& top, Button&) {
                    // The first child of the canvas is `btnBack`, since it was created first. The
                    // new button fills it and is the newest object in the scene, so neither
                    // creation time nor depth may decide the order.
                    SceneObject& bar =
                        top.GetEngine().CreateObject("btnBar", &top.Parent()->Child(0));
                    bar.AddBehaviour<engine::UiRect>().FillParent();
                    bar.AddBehaviour<Button>();
                },
                "btnFront"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiInput, ClickPressesTheButtonOrMovesTheSliderUnderThePoint) {
    // The canvas is scaled by 1280 / 1920 = 2/3. The button's centre of 960, 540 therefore lies at
    // pixel 640, 360, and the 600 x 60 slider covers 400 x 40 pixels in the corner.
    engine::UiScreen::Of(engine).pixelSize = {1280, 720};  // points are screen pixels
    Button& button = MakeButton("btnPlay", canvas);
    SceneObject& sliderObject = engine.CreateObject("sldrValume", &canvas);
    auto& rect = sliderObject.AddBehaviour<engine::UiRect>();
    rect.anchorFrom = rect.anchorTo = rect.pivot = {0, 0};
    rect.size = {600, 60};
    auto& slider = sliderObject.AddBehaviour<engine::Slider>();
    std::vector<float> values;
    slider.changed.Subscribe([&](float v) { values.push_back(v); });

    EXPECT_TRUE(engine::Click(engine, {640, 360}));
    EXPECT_EQ(pressed, (std::vector<std::string>{"btnPlay"}));
    EXPECT_EQ(engine::Selection::Of(engine).Selected(), &button.Object());

    EXPECT_TRUE(engine::Click(engine, {100, 20}));  // a quarter of the way along 400 pixels
    EXPECT_EQ(values, (std::vector<float>{0.25f}));
    EXPECT_EQ(engine::Selection::Of(engine).Selected(), &sliderObject);

    // Beyond both widgets: the button ends near pixel 707, 393. The click reports that it met
    // nothing and leaves the journal as it was.
    EXPECT_FALSE(engine::Click(engine, {1000, 700}));
    EXPECT_EQ(pressed.size(), 1u);
}

// `failure` is the kind of refusal for code to act on and `reason` the text for a reader; both are
// compared, and the text is empty on success.
struct PressCase {
    const char* name;
    const char* path;
    std::function<void(SceneObject& canvas)> change;
    PressFailure failure;
    const char* reason;
    friend void PrintTo(const PressCase& c, std::ostream* os) { *os << c.name; }
};

class UiPress : public UiInput, public ::testing::WithParamInterface<PressCase> {};

// The result, the journal and the selection have to agree: a refused press neither runs the
// listeners nor takes the selection.
TEST_P(UiPress, PressesByPathOnlyWhatAPlayerCouldPress) {
    SceneObject& panel = Panel("pnlLevelComplete");
    MakeButton("btnNext", panel);
    // A bare object without any behaviour, the target of the case that finds an object but no
    // button.
    engine.CreateObject("txtTitle", &panel);
    GetParam().change(canvas);

    engine::PressResult result = engine::Press(engine, GetParam().path);
    EXPECT_EQ(result.failure, GetParam().failure);
    EXPECT_EQ(result.reason, GetParam().reason);
    EXPECT_EQ(static_cast<bool>(result), GetParam().failure == PressFailure::None);
    EXPECT_EQ(pressed.size(), result ? 1u : 0u);
    EXPECT_EQ(engine::Selection::Of(engine).Selected() != nullptr, static_cast<bool>(result));
}

void NoChange(SceneObject&) {}
// The path is relative to the canvas, unlike those given to `Press`, which start at the root. Both
// the object and its button must exist, as neither pointer is checked.
Button& NextButton(SceneObject& canvas) {
    return *canvas.FindChild("pnlLevelComplete/btnNext")->GetBehaviour<Button>();
}

// The two inactive cases differ in their text. When an ancestor is off, the message names that
// ancestor, because the button itself is still switched on; when the button is off, it is named
// alone.
INSTANTIATE_TEST_SUITE_P(
    UiInput, UiPress,
    ::testing::Values(
        PressCase{"Pressed", "Canvas/pnlLevelComplete/btnNext", NoChange, PressFailure::None, ""},
        PressCase{"NotFound", "Canvas/pnlLevelComplete/btnHome", NoChange, PressFailure::NotFound,
                  "no object at \"Canvas/pnlLevelComplete/btnHome\""},
        PressCase{"NoButton", "Canvas/pnlLevelComplete/txtTitle", NoChange, PressFailure::NoWidget,
                  "\"Canvas/pnlLevelComplete/txtTitle\" has no button"},
        PressCase{"InactivePanel", "Canvas/pnlLevelComplete/btnNext",
                  [](SceneObject& c) { c.FindChild("pnlLevelComplete")->SetSwitchedOn(false); },
                  PressFailure::Inactive,
                  "\"Canvas/pnlLevelComplete/btnNext\" is inside inactive "
                  "\"Canvas/pnlLevelComplete\""},
        PressCase{"InactiveItself", "Canvas/pnlLevelComplete/btnNext",
                  [](SceneObject& c) { NextButton(c).Object().SetSwitchedOn(false); },
                  PressFailure::Inactive, "\"Canvas/pnlLevelComplete/btnNext\" is inactive"},
        PressCase{"NotInteractable", "Canvas/pnlLevelComplete/btnNext",
                  [](SceneObject& c) { NextButton(c).interactable = false; },
                  PressFailure::NotInteractable,
                  "\"Canvas/pnlLevelComplete/btnNext\" is not interactable"},
        PressCase{"HiddenImage", "Canvas/pnlLevelComplete/btnNext",
                  [](SceneObject& c) { NextButton(c).faceImage->enabled = false; },
                  PressFailure::Hidden,
                  "the image of \"Canvas/pnlLevelComplete/btnNext\" is hidden"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiInput, SetSliderMovesOnlyAUsableSlider) {
    SceneObject& popup = Panel("SettingPopUp");
    // No rect is added: the slider is reached by its path, so its place on the screen plays no
    // part.
    auto& slider = engine.CreateObject("sldrMusic", &popup).AddBehaviour<engine::Slider>();
    MakeButton("btnSave", popup);
    std::vector<float> values;
    slider.changed.AddPersistent([&](float v) { values.push_back(v); });

    EXPECT_TRUE(engine::SetSlider(engine, "Canvas/SettingPopUp/sldrMusic", 0.3f));
    // Setting the same value again still succeeds but raises no event, which is why one entry is
    // expected after two calls.
    EXPECT_TRUE(engine::SetSlider(engine, "Canvas/SettingPopUp/sldrMusic", 0.3f));
    EXPECT_EQ(values, (std::vector<float>{0.3f}));

    EXPECT_EQ(engine::SetSlider(engine, "Canvas/SettingPopUp/btnSave", 0.5f).reason,
              "\"Canvas/SettingPopUp/btnSave\" has no slider");
    popup.SetSwitchedOn(false);
    EXPECT_EQ(engine::SetSlider(engine, "Canvas/SettingPopUp/sldrMusic", 0.9f).failure,
              PressFailure::Inactive);
    // The refused call must not have moved the slider towards 0.9.
    EXPECT_EQ(slider.Value(), 0.3f);
}

}  // namespace
}  // namespace enginetest
