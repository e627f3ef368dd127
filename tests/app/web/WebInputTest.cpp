/*
 * Feeds keys, pointers, tilt and page hiding into a WebInput and checks what reaches the driving
 * actions, a full-screen ad and the menus. Input calls come between frames, and the tests step the
 * engine before they read the result. The first tests run over a free-drive scene and read the
 * actions by source; the last ones open the registered scenes and hand callbacks to shared
 * walkthroughs, which press and drag through them.
 */
#include "app/web/WebInput.h"

#include <gtest/gtest.h>

#include <string>

#include "app/front/AdOverlay.h"
#include "platform/adnetwork/AdNetwork.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/ui/UiRect.h"
#include "platform/input/InputActions.h"
#include "platform/vehicle/TouchDriving.h"
#include "scenes/Scenes.h"
#include "support/FreeDriveScene.h"
#include "support/PlayerPaths.h"

namespace {

using input::Source;
using vehicle::MobileController;

/// The free-drive scene with the page's input over it.
struct PageScene : testsupport::FreeDriveScene {
    using FreeDriveScene::FreeDriveScene;
    void Frame() { engine.StepFrame(0.02); }
    void Key(engine::KeyCode key, bool down) { page.KeyChanged(static_cast<int>(key), down); }
    // Pointer kind 0 is a press and kind 2 a lift; the id tells fingers apart, so a lift must
    // carry the id of its press.
    void Down(int id, engine::Vec2 at) { page.Pointer(0, id, at); }
    void Up(int id, engine::Vec2 at) { page.Pointer(2, id, at); }
    void Hide() { page.Hidden(true); }
    engine::Vec2 CenterOf(const std::string& path) {
        return engine::PlacementOf(*engine.FindObject(path)).rect.Center();
    }

    // Built on the engine of the base class, which is constructed before this member and destroyed
    // after it.
    web::WebInput page{engine};
};

TEST(WebInput, FingersHoldTheOnScreenPedalsUntilLiftedOrThePageHides) {
    struct Case {
        const char* button;
        // A pointer to member lets one loop check the brake and the steering alike, read as
        // `actions.*axis`.
        float input::DrivingActions::*axis;
    };
    const Case cases[] = {
        {"Canvas/GameControls/btnBrake", &input::DrivingActions::brake},
        {"Canvas/GameControls/SteerButtons/btnRight", &input::DrivingActions::steer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        PageScene scene(MobileController::TouchScreen);
        const engine::Vec2 at = scene.CenterOf(c.button);
        scene.Down(7, at);
        scene.Frame();
        EXPECT_GT(scene.Of(Source::Touch).*c.axis, 0.5f);
        // A second finger elsewhere leaves the first one's button held.
        scene.Down(8, {1, 1});
        scene.Up(8, {1, 1});
        scene.Frame();
        EXPECT_GT(scene.Of(Source::Touch).*c.axis, 0.5f);
        scene.Up(7, at);
        scene.Frame();
        EXPECT_EQ(scene.Of(Source::Touch).*c.axis, 0.0f);

        // This press is never lifted: hiding the page alone has to let go of the button, or the
        // axis would still read above 0.5.
        scene.Down(7, at);
        scene.Hide();
        scene.Frame();
        EXPECT_EQ(scene.Of(Source::Touch).*c.axis, 0.0f);
    }
}

TEST(WebInput, HeldKeysDriveAndTiltSteersInGyroMode) {
    PageScene scene(MobileController::Gyro);
    scene.Key(engine::KeyCode::Up, true);
    scene.Key(engine::KeyCode::A, true);
    scene.Frame();
    EXPECT_EQ(scene.Of(Source::Keyboard).throttle, 1.0f);
    EXPECT_EQ(scene.Of(Source::Keyboard).steer, -1.0f);
    scene.Key(engine::KeyCode::Up, false);
    scene.Frame();
    EXPECT_EQ(scene.Of(Source::Keyboard).throttle, 0.0f);
    // A has been held since the start and gets no key-up, so the steer going from -1 to 0 comes
    // from the page hiding.
    scene.Hide();
    scene.Frame();
    EXPECT_EQ(scene.Of(Source::Keyboard).steer, 0.0f);

    scene.page.Tilt(0.0f);
    scene.Frame();
    scene.page.Tilt(15.0f);
    scene.Frame();
    EXPECT_GT(scene.Of(Source::Tilt).steer, 0.3f);
    // Out of the range of keys the page knows: nothing happens.
    scene.page.KeyChanged(static_cast<int>(engine::KeyCode::Count), true);
    scene.Frame();
    EXPECT_EQ(scene.Of(Source::Keyboard).throttle, 0.0f);
}

TEST(WebInput, AFullScreenAdTakesTheKeysAndTapsAndEscapeClosesItOnceItsCloseButtonShows) {
    PageScene scene(MobileController::TouchScreen);
    front::AdOverlay overlay(scene.engine);
    auto& network = scene.engine.Module<adnetwork::AdNetwork>();
    network.SetDelivery(adnetwork::DeliveryThread::Inline);
    int closed = 0;
    scene.Key(engine::KeyCode::Up, true);
    scene.Frame();
    ASSERT_EQ(scene.Of(Source::Keyboard).throttle, 1.0f);
    // The callback subscribes before it calls Show, so the closed event already has its listener
    // when the ad goes up.
    network.Load(adnetwork::AdKind::Interstitial, "ca-app-pub-3940256099942544/1033173712",
                 [&closed](auto ad, auto) {
                     adnetwork::FullScreenEvents events;
                     events.closed = [&closed] { ++closed; };
                     ad->Subscribe(events);
                     ad->Show();
                 });
    // Waits at most 100 frames, 2 s of engine time, so an ad that never appears fails the
    // assertion below instead of hanging the test.
    for (int frame = 0; frame < 100 && !overlay.Covers(); ++frame) {
        scene.Frame();
    }
    ASSERT_TRUE(overlay.Covers());
    // Nothing drives under the ad, though the key is still held.
    scene.Frame();
    EXPECT_EQ(scene.Of(Source::Keyboard).throttle, 0.0f);

    // The pedal under the ad stays up; Escape does nothing before the close button shows.
    const engine::Vec2 brake = scene.CenterOf("Canvas/GameControls/btnBrake");
    scene.Down(7, brake);
    scene.Frame();
    EXPECT_EQ(scene.Of(Source::Touch).brake, 0.0f);
    scene.Up(7, brake);
    // Press and release both arrive before the next frame, as a quick tap would.
    scene.Key(engine::KeyCode::Escape, true);
    scene.Key(engine::KeyCode::Escape, false);
    scene.Frame();
    EXPECT_TRUE(overlay.Covers());

    // Steps a further kCloseAfterSeconds. The ad has already been up for the frames above, so its
    // own time is past the limit when the loop ends.
    for (int frame = 0; frame * 0.02 < front::AdOverlay::kCloseAfterSeconds; ++frame) {
        scene.Frame();
    }
    ASSERT_TRUE(overlay.CloseButton().has_value());
    scene.Key(engine::KeyCode::Escape, true);
    scene.Frame();
    EXPECT_FALSE(overlay.Covers());
    EXPECT_EQ(closed, 1);
    // The key held all along drives again.
    scene.Frame();
    // Up was pressed once at the start and never released, so the held state must outlast the ad,
    // which only masks it.
    EXPECT_EQ(scene.Of(Source::Keyboard).throttle, 1.0f);
}

}  // namespace

namespace {

/// The registered scenes with the page's input over them, driven as the page's front end
/// drives them.
struct PageKeys {
    // The callbacks capture `this` and act on this object's engine and input, so a PageKeys has to
    // stay where it was built; in a copy they would still reach the first one.
    PageKeys() {
        scenes::RegisterScenes(engine.Scenes());
        front.tapKey = [this](engine::KeyCode key) {
            input.KeyChanged(static_cast<int>(key), true);
            input.KeyChanged(static_cast<int>(key), false);
        };
        front.pointer = [this](int kind, engine::Vec2 at) { input.Pointer(kind, 1, at); };
        front.run = [this](double seconds) {
            // The margin keeps rounding in the repeated sum from adding a step. For 0.1 s, t runs
            // through 0, 0.02, 0.04, 0.06 and 0.08, which makes five steps. A length that is no
            // multiple of 0.02 rounds up: 0.05 s takes three.
            for (double t = 0; t < seconds - 1e-9; t += 0.02) {
                engine.StepFrame(0.02);
            }
        };
    }

    engine::Engine engine;
    web::WebInput input{engine};
    testsupport::FrontEndDriver front;
};

// This test and the three after it each build a fresh PageKeys and leave the steps and checks to a
// shared helper, which gets the engine to look at and the callbacks to act through.
TEST(WebInput, SpaceDuringTheStartUpTextShowsItWhole) {
    PageKeys page;
    testsupport::SpaceShowsTheWholeStartUpText(page.engine, page.front);
}

TEST(WebInput, TabArrowsAndEnterWalkTheMainMenuAndTheGarageAndEscapeGoesBack) {
    PageKeys page;
    testsupport::KeysWalkTheMainMenuAndTheGarage(page.engine, page.front);
}

TEST(WebInput, APressLetGoOffAButtonDoesNotClick) {
    PageKeys page;
    testsupport::ReleaseOffAButtonDoesNotClick(page.engine, page.front);
}

TEST(WebInput, SliderAndSteeringWheelFollowTheDraggingPointer) {
    PageKeys page;
    testsupport::SliderAndWheelFollowTheDrag(page.engine, page.front);
}

}  // namespace
