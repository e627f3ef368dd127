/*
 * Checks the settings pop-up and the steering chooser, from the preferences they read on opening
 * to the colours, volume and modes they set. Settings and Steering each build their screen
 * switched off, so a test can seed stored values first; Open() then switches it on and runs one
 * frame. Tests act through simulated input or by calling the behaviour directly, and read the
 * result from preferences, widgets, the log and engine-wide state. Closing and reopening matters
 * as well, since bindings are released on closing and the steering highlight is refreshed only on
 * opening.
 */
#include "menus/MobileControllerType.h"
#include "menus/SettingPopUp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menus/MenuFixture.h"
#include "platform/engine/media/Audio.h"
#include "platform/engine/storage/Log.h"
#include "platform/engine/ui/UiInput.h"
#include "platform/engine/ui/UiSelection.h"
#include "platform/vehicle/VehicleSettings.h"

namespace {

using engine::SceneObject;
using menustest::MenuFixture;

constexpr engine::Color kBlue{0, 0, 1, 1};
constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Color kClear{0, 0, 0, 0};
// Differs from the colours the pop-up paints, so a background that still has it was left
// untouched.
constexpr engine::Color kSceneColour{0.5f, 0.5f, 0.5f, 1};

/// The settings pop-up with its two sliders, three quality buttons (a background of the
/// scene's colour and a label each) and a save button; closed until Open().
struct Settings : MenuFixture {
    // Without a save button popup.btnSave stays unset, which the pop-up has to cope with when it
    // opens and closes.
    explicit Settings(bool withSave = true) {
        popup.sldrValume = Object("sldrValume", &panel).AddBehaviour<engine::Slider>();
        popup.sldrMusic = Object("sldrMusic", &panel).AddBehaviour<engine::Slider>();
        for (int i = 0; i < 3; ++i) {
            SceneObject& button = Object("btnQuality" + std::to_string(i), &panel);
            button.AddBehaviour<engine::Image>().color = kSceneColour;
            button.AddBehaviour<engine::Button>();
            // The label has to be the button's first child, because Label() reads Child(0).
            Object("Label", &button).AddBehaviour<engine::Text>();
            popup.btnQuality.emplace_back(*button.GetBehaviour<engine::Button>());
        }
        if (withSave) {
            popup.btnSave = Object("btnSave", &panel).AddBehaviour<engine::Button>();
        }
    }
    void Open() {
        panel.SetSwitchedOn(true);
        engine.StepFrame(0.02);
    }
    engine::Color Label(int i) const {
        const SceneObject& button = popup.btnQuality[static_cast<std::size_t>(i)]->Object();
        return button.Child(0).GetBehaviour<engine::Text>()->color;
    }
    engine::Color Background(int i) const {
        return popup.btnQuality[static_cast<std::size_t>(i)]
            ->Object()
            .GetBehaviour<engine::Image>()
            ->color;
    }
    float Volume() { return engine::Audio::Of(engine).Volume(); }

    // Declared before the pop-up because members are built in this order. The panel is inactive,
    // so the constructor can hand over the sliders and buttons before the pop-up first opens.
    SceneObject& panel = Inactive("SettingsPopup");
    SettingPopUp& popup = panel.AddBehaviour<SettingPopUp>();
};

// The quality lit is the one in effect: the picture is drawn at high until one is chosen.
TEST(Menus, SettingsOnAFreshInstallationShowZeroVolumesAndTheHighQuality) {
    Settings settings;
    // Moves the slider off zero, so that the 0 read after opening must have been set by the
    // pop-up.
    settings.popup.sldrValume->SetValueQuietly(0.5f);
    settings.Open();
    EXPECT_EQ(settings.popup.sldrValume->Value(), 0.0f);
    EXPECT_EQ(settings.popup.sldrMusic->Value(), 0.0f);
    // Opening stores the sound volume but not the music volume, although both sliders show 0.
    EXPECT_TRUE(settings.engine.Prefs().Holds("VLM"));
    EXPECT_FALSE(settings.engine.Prefs().Holds("MSIC"));
    EXPECT_EQ(settings.Volume(), 0.0f);
    EXPECT_EQ(settings.Label(2), kBlue);
    // The default button gets a blue label but keeps its scene background, while the other two are
    // cleared. An explicit choice turns the background white instead.
    EXPECT_EQ(settings.Background(2), kSceneColour);
    for (int i : {0, 1}) {
        EXPECT_EQ(settings.Label(i), kWhite);
        EXPECT_EQ(settings.Background(i), kClear);
    }
    EXPECT_EQ(engine::Selection::Of(settings.engine).Selected(),
              &settings.popup.btnQuality[2]->Object());
    // Showing the default quality must not store it as though the player had chosen it.
    EXPECT_FALSE(settings.engine.Prefs().Holds("QLTY"));
}

TEST(Menus, SettingsStoredVolumesComeBackWithTheSoundVolumeAppliedLast) {
    Settings settings;
    settings.engine.Prefs().WriteFloat("VLM", 0.6f);
    settings.engine.Prefs().WriteFloat("MSIC", 0.2f);
    settings.Open();
    EXPECT_FLOAT_EQ(settings.popup.sldrValume->Value(), 0.6f);
    EXPECT_FLOAT_EQ(settings.popup.sldrMusic->Value(), 0.2f);
    // Both settings drive one engine volume, so the order on opening is visible here: 0.2 would
    // mean that the music value was applied after the sound value.
    EXPECT_FLOAT_EQ(settings.Volume(), 0.6f);
}

TEST(Menus, SettingsSlidersStoreTheirValuesAndTheLastMovedSetsTheVolume) {
    Settings settings;
    settings.Open();
    engine::LogCapture log;
    ASSERT_TRUE(engine::SetSlider(settings.engine, "SettingsPopup/sldrValume", 0.8f));
    ASSERT_TRUE(engine::SetSlider(settings.engine, "SettingsPopup/sldrMusic", 0.3f));
    // Music moved second, so the shared volume follows it to 0.3, while "VLM" keeps the 0.8 set
    // before.
    EXPECT_FLOAT_EQ(settings.Volume(), 0.3f);
    EXPECT_FLOAT_EQ(settings.engine.Prefs().ReadFloat("VLM"), 0.8f);
    EXPECT_FLOAT_EQ(settings.engine.Prefs().ReadFloat("MSIC"), 0.3f);
    EXPECT_TRUE(log.Contains("Valume ==> 0.8"));
    EXPECT_TRUE(log.Contains("Music ==> 0.3"));
}

TEST(Menus, SettingsQualityChoiceHighlightsOnlyThePressedButton) {
    Settings settings;
    settings.Open();
    engine::LogCapture log;
    // Button 2 is already lit as the default, so what this call changes in the look is its
    // background, from the scene's grey to white.
    settings.popup.SetQuality(2);
    EXPECT_EQ(settings.engine.Prefs().ReadInt("QLTY"), 2);
    EXPECT_TRUE(log.Contains("QualityIndex ==> 2"));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(settings.Label(i), i == 2 ? kBlue : kWhite);
        EXPECT_EQ(settings.Background(i), i == 2 ? kWhite : kClear);
    }
    EXPECT_EQ(engine::Selection::Of(settings.engine).Selected(),
              &settings.popup.btnQuality[2]->Object());
}

TEST(Menus, SettingsStoredQualityWithoutAButtonHighlightsNone) {
    Settings settings;
    // The buttons cover 0 to 2 only. The high default stands in for a missing value, not for a
    // stored one out of range, so no button is lit.
    settings.engine.Prefs().WriteInt("QLTY", 7);
    settings.Open();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(settings.Label(i), kWhite);
        EXPECT_EQ(settings.Background(i), kClear);
    }
}

TEST(Menus, SettingsReopenedLeaveOneBindingPerSliderAndOnSave) {
    for (bool withSave : {true, false}) {
        Settings settings(withSave);
        // Four rounds of opening and closing, then a fifth opening: a binding left behind each
        // time would make the counts 5 instead of 1.
        for (int i = 0; i < 4; ++i) {
            settings.Open();
            settings.panel.SetSwitchedOn(false);
        }
        settings.Open();
        EXPECT_EQ(settings.popup.sldrValume->changed.ListenerCount(), 1u);
        EXPECT_EQ(settings.popup.sldrMusic->changed.ListenerCount(), 1u);
        if (withSave) {
            EXPECT_EQ(settings.popup.btnSave->clicked.ListenerCount(), 1u);
            // Saving closes the panel, and closing in turn releases the slider bindings, which is
            // why the count below drops to 0.
            ASSERT_TRUE(engine::Press(settings.engine, "SettingsPopup/btnSave"));
            EXPECT_FALSE(settings.panel.OwnActive());
            EXPECT_EQ(settings.popup.sldrValume->changed.ListenerCount(), 0u);
        }
    }
}

/// The steering chooser with its three buttons, each with a highlight image as a child.
struct Steering : MenuFixture {
    Steering() {
        // The order fixes the meaning of the stored number: 0 is touch, 1 the wheel and 2 gyro.
        // These objects get no rects, as the tests call the chooser directly and press nothing.
        for (const char* name : {"btnTouchScreen", "btnSteeringWheel", "btnGyro"}) {
            SceneObject& button = engine.CreateObject(name, &row);
            engine.CreateObject("Highlight", &button).AddBehaviour<engine::Image>();
            chooser.TypeBtn.emplace_back(button.AddBehaviour<engine::Button>());
        }
    }
    void Open() {
        row.SetSwitchedOn(true);
        engine.StepFrame(0.02);
    }
    // One character per button in list order, so ".*." means that only the steering wheel is
    // highlighted.
    std::string Lit() const {
        std::string lit;
        for (const auto& button : chooser.TypeBtn) {
            lit += button->Object().Child(0).GetBehaviour<engine::Image>()->enabled ? '*' : '.';
        }
        return lit;
    }

    SceneObject& row = Inactive("Steering");
    MobileControllerType& chooser = row.AddBehaviour<MobileControllerType>();
};

TEST(Menus, SteeringChooserOnAFreshInstallationHighlightsTheTouchButtons) {
    Steering steering;
    steering.Open();
    // The fallback of -1 tells a stored 0 from a key that was never written, so this proves that
    // opening stores the default.
    EXPECT_EQ(steering.engine.Prefs().ReadInt("lastSelectedType", -1), 0);
    EXPECT_EQ(steering.Lit(), "*..");
}

TEST(Menus, SteeringChoiceSetsTheModeAtOnceAndTheHighlightNextTime) {
    struct Case {
        // A pointer to a member function lets one table run the three mode operations through the
        // same checks.
        void (MobileControllerType::*choose)();
        int stored;
        vehicle::MobileController mode;
        std::string lit;
    };
    const Case cases[] = {
        {&MobileControllerType::gyro, 2, vehicle::MobileController::Gyro, "..*"},
        {&MobileControllerType::steeringwheel, 1, vehicle::MobileController::SteeringWheel, ".*."},
        {&MobileControllerType::touchscreen, 0, vehicle::MobileController::TouchScreen, "*.."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lit);
        Steering steering;
        // Opens with the wheel lit. Choosing gyro then stores 2 and sets the mode at once, but the
        // row still reads ".*." and turns to "..*" only after it is closed and opened again.
        steering.engine.Prefs().WriteInt("lastSelectedType", 1);
        steering.Open();
        (steering.chooser.*c.choose)();
        EXPECT_EQ(steering.engine.Prefs().ReadInt("lastSelectedType"), c.stored);
        EXPECT_EQ(vehicle::VehicleSettings::Of(steering.engine).mobileController, c.mode);
        EXPECT_EQ(steering.Lit(), ".*.");  // the mode operations leave the highlight
        steering.row.SetSwitchedOn(false);
        steering.Open();
        EXPECT_EQ(steering.Lit(), c.lit);
    }
}

TEST(Menus, SteeringUnselectAllHighlightsOnlyTheGivenButton) {
    Steering steering;
    steering.Open();
    // Opening has lit button 0, so the call has to clear that highlight as well as light button 1.
    steering.chooser.UnselectAll(*steering.chooser.TypeBtn[1]);
    EXPECT_EQ(steering.Lit(), ".*.");
}

}  // namespace
