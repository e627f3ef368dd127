/*
 * Puts full-screen ads and banners over a game screen made of one red button as large as the
 * window, and tells by pixel colour and click counts which of them is on top. The fixture takes
 * both ad networks from the window's engine and makes them deliver on the main thread, so their
 * callbacks can add to plain counters between frames. Input goes in as clicks and keys, frames are
 * stepped by hand, and the result is read back from the networks, the overlay and a captured
 * picture. Time passes only through stepped frames, so the wait for a close button is a number of
 * frames at 60 a second.
 */
#include "app/front/AdOverlay.h"

#include "app/desktop/DesktopWindowFixture.h"
#include "platform/adnetwork/AdNetwork.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/ui/UiWidgets.h"
#include "platform/input/InputActions.h"
#include "platform/second_network/SecondNetwork.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <utility>

namespace {

using namespace desktop_test;
using adnetwork::AdPosition;
using adnetwork::AdSize;

constexpr const char* kInterstitialUnit = "ca-app-pub-3940256099942544/1033173712";
constexpr const char* kBannerUnit = "ca-app-pub-3940256099942544/6300978111";
// Captured pixels are compared with this colour exactly: equal means the game shows at that point,
// different means that something is painted over it.
constexpr Color kGameRed{0.9f, 0.1f, 0.1f, 1};

/// The window with both networks delivering on the main thread, over a game screen that is
/// one red button as large as the window.
class AdsOverGame : public DesktopWindow {
  protected:
    AdsOverGame() {
        primary.SetDelivery(adnetwork::DeliveryThread::Inline);
        second.SetDelivery(adnetwork::DeliveryThread::Inline);
        SceneObject& canvas = engine.CreateObject("Canvas");
        canvas.AddBehaviour<engine::Canvas>();
        SceneObject& button = engine.CreateObject("Button", &canvas);
        button.AddBehaviour<engine::UiRect>().size = {1920, 1080};
        button.AddBehaviour<engine::Image>().color = kGameRed;
        // The body runs after the member initialisers, so the network references and the counters
        // are ready before the handler can run.
        button.AddBehaviour<engine::Button>().clicked.AddPersistent([this] { ++gameClicks; });
    }

    /// Shows an interstitial of the primary network, or a rewarded placement of the second.
    void ShowFullScreen(bool primaryNetwork) {
        // The two networks report a close through different callbacks; both add to `closed`, so a
        // test can check either in the same way.
        if (primaryNetwork) {
            primary.Load(adnetwork::AdKind::Interstitial, kInterstitialUnit, [this](auto ad, auto) {
                adnetwork::FullScreenEvents events;
                events.closed = [this] { ++closed; };
                // Subscribed before it is shown, so that the close cannot come before there is a
                // handler to count it.
                ad->Subscribe(events);
                ad->Show();
            });
        } else {
            // The placement is scripted, initialised and loaded in that order, then a second of
            // frames passes before Show. The primary network needs no such wait here, because it
            // shows the ad from its own load callback.
            second.Script("rewarded", {.rewarded = true});
            second.Initialize("1000001", true, {});
            second.Load("rewarded");
            Frames(60);
            second_network::ShowListener listener;
            listener.showCompleted = [this](const std::string&, second_network::CompletionState) {
                ++closed;
            };
            second.Show("rewarded", listener);
        }
        // Gives the ad a second of frames to come up. These frames also count towards the delay
        // before its close button.
        Frames(60);
    }
    bool FullScreenShown() const {
        return primary.OnScreen().fullScreen.has_value() || second.OnScreen().has_value();
    }
    bool CoversTheWindow() {
        const desktop::Pixels shot = game->Capture();
        // A grid of nine points: near both edges and at the middle, each way. One point still in
        // the game's red is enough to say that the window is not covered.
        for (const int x : {2, 640, 1277}) {
            for (const int y : {2, 360, 717}) {
                if (shot.At(x, y) == Rgb(kGameRed)) {
                    return false;
                }
            }
        }
        return true;
    }

    adnetwork::AdNetwork& primary = engine.Module<adnetwork::AdNetwork>();
    second_network::SecondNetwork& second = engine.Module<second_network::SecondNetwork>();
    int gameClicks = 0;
    int closed = 0;
};

TEST_F(AdsOverGame, FullScreenAdCoversTheGameTakesItsClicksAndClosesByItsCloseButton) {
    for (const bool primaryNetwork : {true, false}) {
        SCOPED_TRACE(primaryNetwork ? "primary network" : "second network");
        // Both rounds run in the same window and count into the same members, so each starts from
        // zero.
        gameClicks = closed = 0;
        ShowFullScreen(primaryNetwork);
        ASSERT_TRUE(FullScreenShown());
        EXPECT_TRUE(CoversTheWindow());

        // No close button for its first seconds: clicks and Escape reach neither it nor the game.
        EXPECT_FALSE(game->Ads().CloseButton().has_value());
        MouseClick({640, 360});
        // A point in the upper right corner, the quarter of the window where the close button is
        // later expected.
        MouseClick({1270, 10});
        Key(SDL_SCANCODE_ESCAPE, true);
        Key(SDL_SCANCODE_ESCAPE, false);
        Frames(1);
        EXPECT_TRUE(FullScreenShown());
        EXPECT_EQ(gameClicks, 0);

        // Counted on top of the frames already stepped since the ad was shown, so the delay is
        // surely over.
        Frames(static_cast<int>(front::AdOverlay::kCloseAfterSeconds * 60));
        const auto close = game->Ads().CloseButton();
        ASSERT_TRUE(close.has_value());
        EXPECT_GT(close->min.x, 1280 / 2);
        EXPECT_LT(close->Max().y, 720 / 2);
        if (!primaryNetwork) {
            std::string error;
            EXPECT_TRUE(
                desktop::WritePng(game->Capture(), DRIFTGAME_SHOTS_DIR "/ad-rewarded.png", error))
                << error;
        }
        MouseClick(close->Center());
        // The close must be counted once, and the click that made it must not fall through to the
        // red button beneath.
        Frames(2);
        EXPECT_FALSE(FullScreenShown());
        EXPECT_EQ(closed, 1);
        EXPECT_EQ(gameClicks, 0);
        EXPECT_FALSE(CoversTheWindow());

        // The count is exactly 1 after this click, so the clicks made under the ad were dropped
        // and not kept for later.
        MouseClick({640, 360});
        Frames(1);
        EXPECT_EQ(gameClicks, 1);
    }
}

// The key goes down once and is not let go. Throttle reads 1, then 0 under the ad, then 1 again
// with no new key event, so the overlay holds back the actions without forgetting which keys are
// down.
TEST_F(AdsOverGame, NothingDrivesUnderAFullScreenAdAndAKeyStillHeldDrivesOnceItCloses) {
    const auto& keyboard = input::InputActions::Of(engine).From(input::Source::Keyboard);
    Key(SDL_SCANCODE_UP, true);
    Frames(1);
    ASSERT_EQ(keyboard.throttle, 1.0f);
    ShowFullScreen(true);
    EXPECT_EQ(keyboard.throttle, 0.0f);
    Frames(static_cast<int>(front::AdOverlay::kCloseAfterSeconds * 60));
    // Closes the ad without the mouse; it is called after the delay has run out, when an ad may be
    // closed.
    game->Ads().Back();
    Frames(2);
    ASSERT_FALSE(FullScreenShown());
    EXPECT_EQ(keyboard.throttle, 1.0f);
}

TEST_F(AdsOverGame, BannerSitsAtItsPositionWithItsSizeAndTakesClicks) {
    struct Case {
        AdPosition position;
        AdSize size;
        engine::PixelRect expected;  // at 1280x720: 1.2 pixels a device-independent pixel
    };
    // The standard banner is 384 by 60 pixels here, so centred across it starts at (1280 - 384) /
    // 2 = 448 and at the bottom at 720 - 60 = 660. The medium rectangle is 360 by 300, which gives
    // 460 and 420, and 210 when centred in height.
    const Case cases[] = {
        {AdPosition::Top, adnetwork::kStandardBanner, {{448, 0}, {384, 60}}},
        {AdPosition::Bottom, adnetwork::kStandardBanner, {{448, 660}, {384, 60}}},
        {AdPosition::TopLeft, adnetwork::kStandardBanner, {{0, 0}, {384, 60}}},
        {AdPosition::TopRight, adnetwork::kStandardBanner, {{896, 0}, {384, 60}}},
        {AdPosition::BottomLeft, adnetwork::kStandardBanner, {{0, 660}, {384, 60}}},
        {AdPosition::BottomRight, adnetwork::kStandardBanner, {{896, 660}, {384, 60}}},
        {AdPosition::Center, adnetwork::kStandardBanner, {{448, 330}, {384, 60}}},
        {AdPosition::Top, adnetwork::kMediumRectangle, {{460, 0}, {360, 300}}},
        {AdPosition::BottomLeft, adnetwork::kMediumRectangle, {{0, 420}, {360, 300}}},
        {AdPosition::BottomRight, adnetwork::kMediumRectangle, {{920, 420}, {360, 300}}},
        {AdPosition::Center, adnetwork::kMediumRectangle, {{460, 210}, {360, 300}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.position)) + " " +
                     std::to_string(c.size.height));
        auto view = primary.CreateBannerView(kBannerUnit, c.size, c.position);
        int clicks = 0;
        adnetwork::BannerEvents events;
        events.clicked = [&clicks] { ++clicks; };
        view->Subscribe(events);
        view->Load();
        Frames(60);
        ASSERT_TRUE(view->IsLoaded());
        ASSERT_EQ(primary.OnScreen().banners.size(), 1u);
        const engine::PixelRect rect =
            front::BannerRect(primary.OnScreen().banners.front(), {1280, 720});
        // Compares the corner and then the size, with a small tolerance for the scaling in floats.
        for (const auto& [got, expected] :
             {std::pair{rect.min, c.expected.min}, std::pair{rect.size, c.expected.size}}) {
            EXPECT_NEAR(got.x, expected.x, 0.01f);
            EXPECT_NEAR(got.y, expected.y, 0.01f);
        }

        // Inside its corners the banner; just beyond them the game.
        const desktop::Pixels shot = game->Capture();
        const auto inside = [&](float x, float y) { return shot.At(int(x), int(y)); };
        const engine::Vec2 max = rect.Max();
        // For the top banner the corner points are (452, 4), (827, 4) and (827, 55): a few pixels
        // inside, clear of the edge itself.
        for (const engine::Vec2 corner :
             {rect.min + Vec2{4, 4}, Vec2{max.x - 5, rect.min.y + 4}, max - Vec2{5, 5}}) {
            EXPECT_NE(inside(corner.x, corner.y), Rgb(kGameRed)) << corner.x << "," << corner.y;
        }
        // A banner at the left edge has no pixel to its left, and one at the bottom none below, so
        // those sides are looked at only where the point is in the picture.
        if (rect.min.x >= 3) {
            EXPECT_EQ(inside(rect.min.x - 3, rect.Center().y), Rgb(kGameRed));
        }
        if (max.y <= 717) {
            EXPECT_EQ(inside(rect.Center().x, max.y + 2), Rgb(kGameRed));
        }

        MouseClick(rect.Center());
        Frames(1);
        EXPECT_EQ(clicks, 1);
        EXPECT_EQ(gameClicks, 0);

        // Hidden, it is not drawn and clicks reach the game.
        view->Hide();
        Frames(1);
        EXPECT_EQ(game->Capture().At(int(rect.Center().x), int(rect.Center().y)), Rgb(kGameRed));
        MouseClick(rect.Center());
        Frames(1);
        EXPECT_EQ(clicks, 1);
        EXPECT_EQ(gameClicks, 1);
        // `clicks` is made anew for each case, but this counter belongs to the fixture and would
        // carry over.
        gameClicks = 0;
        // Taken away before the next case, which expects exactly one banner on screen.
        view->Destroy();
        Frames(1);
    }
}

}  // namespace
