#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/engine/core/Engine.h"
#include "platform/engine/ui/UiInput.h"
#include "platform/input/InputActions.h"
#include "platform/vehicle/TouchDriving.h"
#include "platform/vehicle/VehicleSettings.h"
#include "scenes/Scenes.h"
#include "support/Files.h"
#include "support/FreeDriveScene.h"

namespace {

using input::DrivingActions;
using input::InputActions;
using input::Source;
using vehicle::MobileController;

/// The free-drive scene stepped on its own.
struct ControlsScene : testsupport::FreeDriveScene {
    using FreeDriveScene::FreeDriveScene;
    void Frame() { engine.StepFrame(0.02); }
    bool Shown(const std::string& path) const { return engine.FindObject(path)->IsLive(); }
    /// What the car is asked for now: the union of every source.
    DrivingActions Driving() { return InputActions::Of(engine).Driving(); }
};

constexpr const char* kControls = "Canvas/GameControls/";

TEST(Scenes, EachOnScreenButtonMovesItsDrivingAction) {
    struct Case {
        const char* button;
        float steer, brake;
        bool boost, handbrake;
    };
    const Case cases[] = {
        {"SteerButtons/btnLeft", -1, 0, false, false},
        {"SteerButtons/btnRight", 1, 0, false, false},
        {"btnBrake", 0, 1, false, false},
        {"btnBoost", 0, 0, true, false},
        {"btnHandbrake", 0, 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        ControlsScene scene(MobileController::TouchScreen);
        // The car stands until the player uses a control.
        EXPECT_EQ(scene.Of(Source::Touch).throttle, 0.0f);
        const std::string path = std::string(kControls) + c.button;
        ASSERT_TRUE(vehicle::Hold(scene.engine, path, true)) << path;
        scene.Frame();
        const DrivingActions touch = scene.Of(Source::Touch);
        EXPECT_EQ(touch.steer, c.steer);
        EXPECT_EQ(touch.brake, c.brake);
        EXPECT_EQ(touch.boost, c.boost);
        EXPECT_EQ(touch.handbrake, c.handbrake);
        // It rolls by itself from then on, unless braking.
        EXPECT_EQ(touch.throttle, c.brake > 0.0f ? 0.0f : 1.0f);
        ASSERT_TRUE(vehicle::Hold(scene.engine, path, false));
        scene.Frame();
        EXPECT_EQ(scene.Of(Source::Touch).steer, 0.0f);
        EXPECT_EQ(scene.Of(Source::Touch).brake, 0.0f);
        EXPECT_FALSE(scene.Of(Source::Touch).handbrake);
    }
}

TEST(Scenes, SteeringModeChoosesWhichControlSteers) {
    struct Case {
        MobileController mode;
        bool buttons, wheel;
        Source steering;  // the source that carries the steer
    };
    for (const Case c : {Case{MobileController::TouchScreen, true, false, Source::Touch},
                         Case{MobileController::SteeringWheel, false, true, Source::Touch},
                         Case{MobileController::Gyro, false, false, Source::Tilt}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        ControlsScene scene(c.mode);
        EXPECT_EQ(scene.Shown(std::string(kControls) + "SteerButtons"), c.buttons);
        EXPECT_EQ(scene.Shown(std::string(kControls) + "SteeringWheel"), c.wheel);
        // Every way of asking for a right turn; only the mode's own one counts.
        vehicle::Hold(scene.engine, std::string(kControls) + "SteerButtons/btnRight", true);
        engine::SetSlider(scene.engine, std::string(kControls) + "SteeringWheel", 0.75f);
        scene.engine.FindObject("Canvas/GameControls")
            ->GetBehaviour<vehicle::TouchDriving>()
            ->Tilt(15.0f);
        scene.Frame();
        const float expected = c.mode == MobileController::TouchScreen ? 1.0f : 0.5f;
        EXPECT_EQ(scene.Of(c.steering).steer, expected);
        EXPECT_EQ(scene.Driving().steer, expected);
        // Brakes and boost stay on their buttons in every mode.
        ASSERT_TRUE(vehicle::Hold(scene.engine, std::string(kControls) + "btnBoost", true));
        scene.Frame();
        EXPECT_TRUE(scene.Driving().boost);
    }
}

TEST(Scenes, HeldControlsLetGoWhenTheControlsLeaveTheScreen) {
    ControlsScene scene(MobileController::TouchScreen);
    ASSERT_TRUE(vehicle::Hold(scene.engine, std::string(kControls) + "btnHandbrake", true));
    scene.Frame();
    EXPECT_TRUE(scene.Driving().handbrake);
    ASSERT_TRUE(engine::Press(scene.engine, std::string(kControls) + "btnPause"));
    scene.engine.FindObject("Canvas/GameControls")->SetActive(false);
    scene.Frame();
    EXPECT_FALSE(scene.Driving().handbrake);
    EXPECT_EQ(scene.Driving().throttle, 0.0f);
    EXPECT_FALSE(vehicle::Hold(scene.engine, std::string(kControls) + "btnHandbrake", true));
}

TEST(Scenes, PauseActionPausesPlayAndResumesIt) {
    ControlsScene scene(MobileController::TouchScreen);
    InputActions::Of(scene.engine).Press(input::MenuAction::Pause);
    scene.Frame();
    EXPECT_TRUE(scene.Shown("Canvas/pnlLevelPause"));
    EXPECT_EQ(scene.engine.TimeScale(), 0.0f);
    scene.Frame();
    EXPECT_TRUE(scene.Shown("Canvas/pnlLevelPause"));
    InputActions::Of(scene.engine).Press(input::MenuAction::Pause);
    scene.Frame();
    EXPECT_FALSE(scene.Shown("Canvas/pnlLevelPause"));
    EXPECT_EQ(scene.engine.TimeScale(), 1.0f);
}

// The steering chosen in the settings steers the car after the game is started again.
TEST(Scenes, StoredSteeringChoiceSteersTheCarInTheNextSession) {
    struct Case {
        const char* button;
        bool buttons, wheel;
    };
    for (const Case c : {Case{"btnSteeringWheel", false, true}, Case{"btnGyro", false, false},
                         Case{"btnTouchScreen", true, false}}) {
        SCOPED_TRACE(c.button);
        testsupport::TempFolder folder;
        const std::filesystem::path file = folder.Path() / "preferences.dat";
        {
            engine::Engine game({.preferencesFile = file});
            scenes::RegisterScenes(game.Scenes());
            game.LoadScene("MainMenu");
            game.StepFrame(0.02);
            ASSERT_TRUE(engine::Press(game, "Canvas/MainMenuPanel/Buttons/btnSettings"));
            game.StepFrame(0.02);
            ASSERT_TRUE(
                engine::Press(game, std::string("Canvas/SettingsPopup/Steering/") + c.button));
            game.Prefs().Save();
        }
        engine::Engine game({.preferencesFile = file});
        scenes::RegisterScenes(game.Scenes());
        game.Prefs().SetInt("MD", 0);
        game.LoadScene("GamePlay");
        for (int frame = 0; frame < 250; ++frame) {
            game.StepFrame(0.02);
        }
        EXPECT_EQ(game.FindObject(std::string(kControls) + "SteerButtons")->IsLive(), c.buttons);
        EXPECT_EQ(game.FindObject(std::string(kControls) + "SteeringWheel")->IsLive(), c.wheel);
    }
}

}  // namespace
