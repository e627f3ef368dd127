#include "app/web/WebInput.h"

#include <gtest/gtest.h>

#include <string>

#include "app/front/AdOverlay.h"
#include "platform/adnetwork/AdNetwork.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/ui/UiRect.h"
#include "platform/input/InputActions.h"
#include "platform/vehicle/TouchDriving.h"
#include "support/FreeDriveScene.h"

namespace {

using input::Source;
using vehicle::MobileController;

/// The free-drive scene with the page's input over it.
struct PageScene : testsupport::FreeDriveScene {
    using FreeDriveScene::FreeDriveScene;
    void Frame() {
        page.WriteActions();
        engine.StepFrame(0.02);
    }
    engine::Vec2 CenterOf(const std::string& path) {
        return engine::PlacementOf(*engine.FindObject(path)).rect.Center();
    }

    web::WebInput page{engine};
};

TEST(WebInput, FingersHoldTheOnScreenPedalsUntilLiftedOrThePageHides) {
    struct Case {
        const char* button;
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
        scene.page.PointerDown(7, at);
        scene.Frame();
        EXPECT_GT(scene.Of(Source::Touch).*c.axis, 0.5f);
        // A second finger elsewhere leaves the first one's button held.
        scene.page.PointerDown(8, {1, 1});
        scene.page.PointerUp(8, {1, 1});
        scene.Frame();
        EXPECT_GT(scene.Of(Source::Touch).*c.axis, 0.5f);
        scene.page.PointerUp(7, at);
        scene.Frame();
        EXPECT_EQ(scene.Of(Source::Touch).*c.axis, 0.0f);

        scene.page.PointerDown(7, at);
        scene.page.ReleaseHeld();
        scene.Frame();
        EXPECT_EQ(scene.Of(Source::Touch).*c.axis, 0.0f);
    }
}

TEST(WebInput, HeldKeysDriveAndTiltSteersInGyroMode) {
    PageScene scene(MobileController::Gyro);
    scene.page.KeyChanged(web::Key::Up, true);
    scene.page.KeyChanged(web::Key::A, true);
    scene.Frame();
    EXPECT_EQ(scene.Of(Source::Keyboard).throttle, 1.0f);
    EXPECT_EQ(scene.Of(Source::Keyboard).steer, -1.0f);
    scene.page.KeyChanged(web::Key::Up, false);
    scene.Frame();
    EXPECT_EQ(scene.Of(Source::Keyboard).throttle, 0.0f);
    scene.page.ReleaseHeld();
    scene.Frame();
    EXPECT_EQ(scene.Of(Source::Keyboard).steer, 0.0f);

    scene.page.Tilt(0.0f);
    scene.Frame();
    scene.page.Tilt(15.0f);
    scene.Frame();
    EXPECT_GT(scene.Of(Source::Tilt).steer, 0.3f);
    // Out of the range of keys the page knows: nothing happens.
    scene.page.KeyChanged(web::Key::Count, true);
    scene.Frame();
    EXPECT_EQ(scene.Of(Source::Keyboard).throttle, 0.0f);
}

TEST(WebInput, AFullScreenAdTakesTheKeysAndTapsAndEscapeClosesItOnceItsCloseButtonShows) {
    PageScene scene(MobileController::TouchScreen);
    front::AdOverlay overlay(scene.engine);
    scene.page.pointers.ads = &overlay;
    auto& network = scene.engine.Module<adnetwork::AdNetwork>();
    network.SetDelivery(adnetwork::DeliveryThread::Inline);
    int closed = 0;
    scene.page.KeyChanged(web::Key::Up, true);
    scene.Frame();
    ASSERT_EQ(scene.Of(Source::Keyboard).throttle, 1.0f);
    network.Load(adnetwork::AdKind::Interstitial, "ca-app-pub-3940256099942544/1033173712",
                 [&closed](auto ad, auto) {
                     adnetwork::FullScreenEvents events;
                     events.closed = [&closed] { ++closed; };
                     ad->Subscribe(events);
                     ad->Show();
                 });
    for (int frame = 0; frame < 100 && !overlay.Covers(); ++frame) {
        scene.Frame();
    }
    ASSERT_TRUE(overlay.Covers());
    // Nothing drives under the ad, though the key is still held.
    scene.Frame();
    EXPECT_EQ(scene.Of(Source::Keyboard).throttle, 0.0f);

    // The pedal under the ad stays up; Escape does nothing before the close button shows.
    const engine::Vec2 brake = scene.CenterOf("Canvas/GameControls/btnBrake");
    scene.page.PointerDown(7, brake);
    scene.Frame();
    EXPECT_EQ(scene.Of(Source::Touch).brake, 0.0f);
    scene.page.PointerUp(7, brake);
    scene.page.KeyChanged(web::Key::Escape, true);
    scene.page.KeyChanged(web::Key::Escape, false);
    scene.Frame();
    EXPECT_TRUE(overlay.Covers());

    for (int frame = 0; frame * 0.02 < front::AdOverlay::kCloseAfterSeconds; ++frame) {
        scene.Frame();
    }
    ASSERT_TRUE(overlay.CloseButton().has_value());
    scene.page.KeyChanged(web::Key::Escape, true);
    scene.Frame();
    EXPECT_FALSE(overlay.Covers());
    EXPECT_EQ(closed, 1);
    // The key held all along drives again.
    scene.Frame();
    EXPECT_EQ(scene.Of(Source::Keyboard).throttle, 1.0f);
}

}  // namespace
