/*
 * Checks how touch, tilt and menu input reach the car in the free-drive scene. Buttons, the
 * on-screen wheel and tilt readings are fed in from outside, a frame is stepped, and the result is
 * read either from one input source or from the union of them that the car obeys. That frame
 * matters: tests step it after changing an input and before reading the result. The last test
 * instead runs two engines one after the other, linked by a preferences file.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "gameplay/PlayerController.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/scene/SceneObject.h"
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
    // Two hundredths of a second, so 50 frames make one second in the loops below.
    void Frame() { engine.StepFrame(0.02); }
    // `path` must name an object of the scene, switched on or off, as the result is used at once.
    bool Shown(const std::string& path) const { return engine.FindObject(path)->IsLive(); }
    /// What the car is asked for now: the union of every source.
    DrivingActions Driving() { return InputActions::Of(engine).Driving(); }
};

constexpr const char* kControls = "Canvas/GameControls/";

TEST(Scenes, EachOnScreenButtonMovesItsDrivingAction) {
    struct Case {
        const char* button;
        float steer, throttle, brake;
        bool boost, handbrake;
    };
    // A row sets one action and expects the others at rest, so a button that also moved a second
    // action would fail.
    const Case cases[] = {
        {"SteerButtons/btnLeft", -1, 0, 0, false, false},
        {"SteerButtons/btnRight", 1, 0, 0, false, false},
        {"btnGas", 0, 1, 0, false, false},
        {"btnBrake", 0, 0, 1, false, false},
        {"btnBoost", 0, 0, 0, true, false},
        {"btnHandbrake", 0, 0, 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        ControlsScene scene(MobileController::TouchScreen);
        // No input, no movement.
        EXPECT_EQ(scene.Driving().throttle, 0.0f);
        const std::string path = std::string(kControls) + c.button;
        // Hold answers false when the control cannot be held, as it does once the controls are off
        // the screen, so the test stops here instead of comparing a touch that never happened.
        ASSERT_TRUE(vehicle::Hold(scene.engine, path, true)) << path;
        scene.Frame();
        const DrivingActions touch = scene.Of(Source::Touch);
        EXPECT_EQ(touch.steer, c.steer);
        EXPECT_EQ(touch.throttle, c.throttle);
        EXPECT_EQ(touch.brake, c.brake);
        EXPECT_EQ(touch.boost, c.boost);
        EXPECT_EQ(touch.handbrake, c.handbrake);
        ASSERT_TRUE(vehicle::Hold(scene.engine, path, false));
        scene.Frame();
        EXPECT_EQ(scene.Of(Source::Touch).steer, 0.0f);
        EXPECT_EQ(scene.Of(Source::Touch).throttle, 0.0f);
        EXPECT_EQ(scene.Of(Source::Touch).brake, 0.0f);
        EXPECT_FALSE(scene.Of(Source::Touch).handbrake);
    }
}

TEST(Scenes, HoldingTheGasPedalAloneDrivesTheCarForward) {
    ControlsScene scene(MobileController::TouchScreen);
    auto* controller = scene.engine.FindFirst<PlayerController>();
    ASSERT_NE(controller, nullptr);
    const engine::Transform& car = controller->Object().GetTransform();
    // A copy, while `car` refers to the live transform, so the distance grows as the car moves. It
    // is taken over the ground only; a change of height does not count as driving.
    const engine::Vec3 start = car.Position();
    const auto travelled = [&] {
        return std::hypot(car.Position().x - start.x, car.Position().z - start.z);
    };
    for (int frame = 0; frame < 100; ++frame) {
        scene.Frame();
    }
    EXPECT_LT(travelled(), 0.1f) << "no input, no movement";
    ASSERT_TRUE(vehicle::Hold(scene.engine, std::string(kControls) + "btnGas", true));
    for (int frame = 0; frame < 100; ++frame) {
        scene.Frame();
    }
    EXPECT_GT(travelled(), 5.0f);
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
        auto* driving =
            scene.engine.FindObject("Canvas/GameControls")->GetBehaviour<vehicle::TouchDriving>();
        // The phone held level: straight ahead.
        driving->Tilt(0.0f);
        // The level reading also matters in the Gyro mode: without one the steering falls back to
        // the buttons, and they would be shown.
        scene.Frame();
        EXPECT_EQ(scene.Shown(std::string(kControls) + "SteerButtons"), c.buttons);
        EXPECT_EQ(scene.Shown(std::string(kControls) + "SteeringWheel"), c.wheel);
        // Every way of asking for a right turn; only the mode's own one counts. The tilt
        // steers from beyond its dead zone of 2 degrees, full lock 30 degrees further.
        vehicle::Hold(scene.engine, std::string(kControls) + "SteerButtons/btnRight", true);
        // Three quarters along a slider running from 0 to 1 is halfway from its middle to its
        // right end, which makes half lock.
        engine::SetSlider(scene.engine, std::string(kControls) + "SteeringWheel", 0.75f);
        // 17 degrees less the dead zone of 2 leaves 15, half of the 30 to full lock: 0.5.
        driving->Tilt(17.0f);
        scene.Frame();
        const float expected = c.mode == MobileController::TouchScreen ? 1.0f : 0.5f;
        // Wheel and tilt both ask for 0.5, so the source is what tells them apart. The union has
        // to give the same value, which shows that the controls of the other modes add nothing.
        EXPECT_EQ(scene.Of(c.steering).steer, expected);
        EXPECT_EQ(scene.Driving().steer, expected);
        // Pedals, brakes and boost stay on their buttons in every mode.
        ASSERT_TRUE(vehicle::Hold(scene.engine, std::string(kControls) + "btnBoost", true));
        ASSERT_TRUE(vehicle::Hold(scene.engine, std::string(kControls) + "btnGas", true));
        scene.Frame();
        EXPECT_TRUE(scene.Driving().boost);
        EXPECT_EQ(scene.Driving().throttle, 1.0f);
    }
}

TEST(Scenes, TiltSteersFromTheAngleThePhoneIsHeldAtWhenPlayStarts) {
    struct Case {
        float degrees;  // after a start at 30 degrees
        float steer;
    };
    // Measured from the 30 degrees at the start: 31.5 and 28.5 lie within the dead zone of 2; 47
    // is 17 away, and (17 - 2) / 30 gives 0.5; 13 is the same to the other side; 90 gives 58 / 30,
    // limited to 1.
    const Case cases[] = {{30, 0}, {31.5f, 0}, {28.5f, 0}, {47, 0.5f}, {13, -0.5f}, {90, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        ControlsScene scene(MobileController::Gyro);
        auto* driving =
            scene.engine.FindObject("Canvas/GameControls")->GetBehaviour<vehicle::TouchDriving>();
        driving->Tilt(30.0f);
        scene.Frame();
        driving->Tilt(c.degrees);
        scene.Frame();
        EXPECT_EQ(scene.Of(Source::Tilt).steer, c.steer);
    }
}

TEST(Scenes, ALostTiltHandsTheSteeringToTheButtonsWithANoticeUntilItComesBack) {
    ControlsScene scene(MobileController::Gyro);
    const std::string notice = std::string(kControls) + "TiltLost";
    const std::string buttons = std::string(kControls) + "SteerButtons";
    // No reading since play started (no sensor, or no permission to read it).
    EXPECT_TRUE(scene.Shown(buttons));
    EXPECT_TRUE(scene.Shown(notice));
    ASSERT_TRUE(vehicle::Hold(scene.engine, buttons + "/btnLeft", true));
    scene.Frame();
    EXPECT_EQ(scene.Driving().steer, -1.0f);
    ASSERT_TRUE(vehicle::Hold(scene.engine, buttons + "/btnLeft", false));
    // Readings come: the tilt steers again, from where the phone is held now.
    auto* driving =
        scene.engine.FindObject("Canvas/GameControls")->GetBehaviour<vehicle::TouchDriving>();
    // The first reading becomes the new neutral angle. Measured from level, -20 would steer by -18
    // / 30, that is -0.6, and the check for zero would fail.
    driving->Tilt(-20.0f);
    scene.Frame();
    EXPECT_FALSE(scene.Shown(buttons));
    EXPECT_FALSE(scene.Shown(notice));
    EXPECT_EQ(scene.Driving().steer, 0.0f);
    // A second and a half without a reading loses it again.
    for (int frame = 0; frame < 80; ++frame) {
        // 80 frames are 1.6 seconds, just past the limit.
        scene.Frame();
    }
    EXPECT_TRUE(scene.Shown(buttons));
    EXPECT_TRUE(scene.Shown(notice));
}

TEST(Scenes, HeldControlsLetGoWhenTheControlsLeaveTheScreen) {
    ControlsScene scene(MobileController::TouchScreen);
    ASSERT_TRUE(vehicle::Hold(scene.engine, std::string(kControls) + "btnHandbrake", true));
    scene.Frame();
    EXPECT_TRUE(scene.Driving().handbrake);
    ASSERT_TRUE(engine::Press(scene.engine, std::string(kControls) + "btnPause"));
    // The button is never let go here; leaving the screen has to end the hold.
    scene.engine.FindObject("Canvas/GameControls")->SetSwitchedOn(false);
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
    // One press toggles once: a further frame must not read it again and resume.
    scene.Frame();
    EXPECT_TRUE(scene.Shown("Canvas/pnlLevelPause"));
    // Input is still handled while the time scale is 0, or play could never resume this way.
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
            // The scope ends this engine before the next one opens the same file.
            engine::Engine game({.preferencesFile = file});
            scenes::RegisterScenes(game.Scenes());
            game.OpenScene("MainMenu");
            game.StepFrame(0.02);
            ASSERT_TRUE(engine::Press(game, "Canvas/MainMenuPanel/Buttons/btnSettings"));
            game.StepFrame(0.02);
            ASSERT_TRUE(
                engine::Press(game, std::string("Canvas/SettingsPopup/Steering/") + c.button));
            // The file is the link between the two engines, so the choice has to be written out
            // before this one goes.
            game.Prefs().Save();
        }
        engine::Engine game({.preferencesFile = file});
        scenes::RegisterScenes(game.Scenes());
        game.Prefs().WriteInt("MD", 0);
        game.OpenScene("GamePlay");
        for (int frame = 0; frame < 250; ++frame) {
            // The phone's tilt sensor reads every frame, as it does on a phone held level.
            if (engine::SceneObject* controls = game.FindObject("Canvas/GameControls")) {
                // Without these readings the Gyro case would count the tilt as lost after a second
                // and a half and show the buttons.
                controls->GetBehaviour<vehicle::TouchDriving>()->Tilt(0.0f);
            }
            game.StepFrame(0.02);
        }
        EXPECT_EQ(game.FindObject(std::string(kControls) + "SteerButtons")->IsLive(), c.buttons);
        EXPECT_EQ(game.FindObject(std::string(kControls) + "SteeringWheel")->IsLive(), c.wheel);
    }
}

}  // namespace
