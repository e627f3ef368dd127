/*
 * Drives the daily reward and fortune wheel panels by button path and fixed frames of 0.02 s, then
 * checks what they show, pay, play and log. A test builds a RewardMenu, which owns an engine with
 * both panels switched off, and turns one on with Open before pressing anything in it. Results
 * come back from the panel's own texts and visibility, from the gold in UserData, and from the
 * close presses or ad calls recorded by the fixture.
 */
#include "scenes/RewardPanels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ads/RecordingFacade.h"
#include "platform/engine/media/Audio.h"
#include "platform/engine/media/Renderer.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/storage/Log.h"
#include "platform/engine/timing/WallClock.h"
#include "platform/engine/ui/UiInput.h"
#include "platform/engine/ui/UiRect.h"
#include "profile/UserData.h"
#include "rewards/FortuneWheel.h"

namespace {

using engine::SceneObject;

/// The two reward panels on a stand-in main menu canvas, built as a scene load builds them
/// (inactive, inside one batch), on a manual local clock, with an ad facade. The close
/// buttons note their presses.
struct RewardMenu {
    // The seed goes into the engine's settings, so a test can repeat its body with different
    // seeds. Without close actions the panels are built as they are where no main menu is there to
    // handle the close.
    explicit RewardMenu(std::uint32_t seed = 12345u, bool withCloseActions = true)
        : engine(engine::EngineSettings{{}, seed}) {
        // The result of FromParts is dereferenced at once, so the parts must form a valid date.
        // The clock is in place before any panel is built.
        engine.SetClock(std::make_unique<engine::ManualWallClock>(
            *engine::DateTime::FromParts(2026, 3, 2, 10, 0, 0)));
        // Lasts to the end of the constructor, so everything created below, the contents of both
        // panels included, falls inside the one batch.
        engine::Engine::Batch batch(engine);
        SceneObject& ads = engine.CreateObject("Ads");
        ads.KeepAcrossLoads();
        facade = &ads.AddBehaviour<RecordingFacade>();
        SceneObject& canvas = engine.CreateObject("Canvas");
        canvas.AddBehaviour<engine::Canvas>();
        daily = &engine.CreateObject("DailyReward", &canvas);
        // Switched off before its contents are built; it stays so until Open.
        daily->SetSwitchedOn(false);
        wheel = &engine.CreateObject("FortuneWheel", &canvas);
        wheel->SetSwitchedOn(false);
        if (withCloseActions) {
            // The close actions capture this, so the fixture must stay at its address for as long
            // as a close button can be pressed.
            scenes::BuildDailyRewardPanel(engine, *daily, [this] { closed.push_back("daily"); });
            scenes::BuildFortuneWheelPanel(engine, *wheel, [this] { closed.push_back("wheel"); });
        } else {
            scenes::BuildDailyRewardPanel(engine, *daily);
            scenes::BuildFortuneWheelPanel(engine, *wheel);
        }
    }

    // Steps one frame after switching the panel on, so it has had an update before a test reads or
    // presses it.
    void Open(SceneObject& panel) {
        panel.SetSwitchedOn(true);
        engine.StepFrame(0.02);
    }
    void Run(double seconds) {
        // Rounded rather than cut off, so a quotient just below a whole number does not lose a
        // frame: 0.6 s gives 30 frames.
        for (long i = std::lround(seconds / 0.02); i > 0; --i) {
            engine.StepFrame(0.02);
        }
    }
    ::testing::AssertionResult Press(const std::string& path) {
        // Turns the press result into an assertion result, so a failed ASSERT_TRUE prints the
        // reason and EXPECT_FALSE can check that a button refuses the press.
        engine::PressResult result = engine::Press(engine, path);
        if (result) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << result.reason;
    }
    std::string TextAt(const std::string& path) {
        SceneObject* object = engine.FindObject(path);
        return object != nullptr ? object->GetBehaviour<engine::Text>()->Content() : "<none>";
    }
    bool ShownAt(const std::string& path) {
        SceneObject* object = engine.FindObject(path);
        // A missing object counts as not shown, the same as one that is there but not live.
        return object != nullptr && object->IsLive();
    }
    // Reports each error line as a test failure with its own text, so the cause is visible beside
    // the count. Other log levels are passed over.
    static int Errors(engine::LogCapture& log) {
        int errors = 0;
        for (const engine::LogLine& line : log.Sink().Lines()) {
            if (line.level == engine::LogLevel::Error) {
                ADD_FAILURE() << line.text;
                ++errors;
            }
        }
        return errors;
    }

    engine::Engine engine;
    // This pointer and the two below refer to things the engine created, so they are of use only
    // while the engine lives.
    RecordingFacade* facade = nullptr;
    SceneObject* daily = nullptr;
    SceneObject* wheel = nullptr;
    // Panel names in the order their close buttons were pressed; comparing the whole vector also
    // catches a double call.
    std::vector<std::string> closed;
};

TEST(RewardPanels, DailyRewardPanelClaimsPaysAndCloses) {
    // Captured before the menu exists, so errors logged while the panels are built count too.
    engine::LogCapture log;
    RewardMenu menu;
    menu.Open(*menu.daily);

    EXPECT_TRUE(menu.ShownAt("Canvas/DailyReward/Days/Day1/btnClaim"));
    EXPECT_FALSE(menu.ShownAt("Canvas/DailyReward/Days/Day1/Cover"));
    // Only the first day is open to claim on a first visit.
    EXPECT_FALSE(menu.Press("Canvas/DailyReward/Days/Day2/btnClaim"));
    ASSERT_TRUE(menu.Press("Canvas/DailyReward/Days/Day1/btnClaim"));
    menu.Run(0.6);
    EXPECT_TRUE(menu.ShownAt("Canvas/DailyReward/nextPanel"));
    EXPECT_EQ(menu.TextAt("Canvas/DailyReward/nextPanel/wonCashText"), "250");
    EXPECT_EQ(menu.TextAt("Canvas/DailyReward/Days/Day1/Caption"), "COLLECTED");
    // Only the hours and minutes are compared: 0.6 s after the claim a little under 24 hours
    // remain, and the seconds are left open.
    EXPECT_EQ(menu.TextAt("Canvas/DailyReward/timeText").substr(0, 6), "23:59:");

    ASSERT_TRUE(menu.Press("Canvas/DailyReward/nextPanel/btnCollect"));
    EXPECT_EQ(UserData::GetUserData().GetUserGold(), 250);
    EXPECT_FALSE(menu.ShownAt("Canvas/DailyReward/nextPanel"));
    ASSERT_TRUE(menu.Press("Canvas/DailyReward/btnClose"));
    EXPECT_EQ(menu.closed, std::vector<std::string>{"daily"});
    EXPECT_EQ(RewardMenu::Errors(log), 0);
}

// With no close action given, closing the panel asks the ad facade for one interstitial.
TEST(RewardPanels, DailyRewardCloseWithoutAMainMenuLeavesThroughTheCalendar) {
    RewardMenu menu(12345u, false);
    menu.Open(*menu.daily);
    ASSERT_TRUE(menu.Press("Canvas/DailyReward/btnClose"));
    EXPECT_EQ(menu.facade->Count("ShowInterstitialAd"), 1);
    // The wheel panel was never opened, so its button cannot be pressed.
    EXPECT_FALSE(menu.Press("Canvas/FortuneWheel/btnClose"));
}

// Repeated over five seeds, since the segment the wheel stops on is not fixed in advance: the test
// reads it off the final angle and expects the selected reward and the gold to agree.
TEST(RewardPanels, WheelPaysTheSegmentItsPointerRestsOn) {
    for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
        SCOPED_TRACE(seed);
        engine::LogCapture log;
        RewardMenu menu(seed);
        menu.Open(*menu.wheel);
        EXPECT_EQ(menu.TextAt("Canvas/FortuneWheel/coinsText"), "300");
        EXPECT_EQ(menu.TextAt("Canvas/FortuneWheel/btnSpin/PriceText"), "1 Free Spins Left");
        EXPECT_TRUE(menu.ShownAt("Canvas/FortuneWheel/TimerForSpin"));
        SceneObject* value =
            menu.engine.FindObject("Canvas/FortuneWheel/Wheel/Segments/Segment2/Value");
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->GetBehaviour<engine::TextLabel>()->content, "1000");

        ASSERT_TRUE(menu.Press("Canvas/FortuneWheel/btnSpin"));
        // The close button is gone during the spin and is expected back once the wheel has
        // stopped.
        EXPECT_FALSE(menu.ShownAt("Canvas/FortuneWheel/btnClose"));
        std::size_t ticks = 0;
        // 600 frames make 12 s, enough for the wheel to come to rest. The peak number of sounds is
        // kept, since the ticks may be over by the last frame.
        for (int frame = 0; frame < 600; ++frame) {
            menu.engine.StepFrame(0.02);
            ticks = std::max(ticks, engine::Audio::Of(menu.engine).Sounding().size());
        }

        FortuneWheel& wheel = *menu.wheel->GetBehaviour<FortuneWheel>();
        const float rest =
            menu.engine.FindObject("Canvas/FortuneWheel/Wheel")->GetTransform().LocalEuler().z;
        // Each of the eight segments spans 45 degrees, centred on a multiple of 45. A rest at 92
        // rounds to segment 2; one at 350 rounds to 8, which the remainder wraps to segment 0.
        const int segment = static_cast<int>(std::lround(rest / 45.0f)) % 8;
        EXPECT_EQ(wheel.SelectedReward(), segment) << rest;
        // Gold by segment index; entry 2 matches the 1000 read from the Segment2 label above. At a
        // 0 the balance is expected to be 0 after the spin.
        const std::int32_t expected[] = {500, 0, 1000, 2000, 1500, 0, 2500, 0};
        EXPECT_EQ(UserData::GetUserData().GetUserGold(), expected[segment]);
        EXPECT_TRUE(menu.ShownAt("Canvas/FortuneWheel/FinishPanel"));
        EXPECT_TRUE(menu.ShownAt("Canvas/FortuneWheel/btnClose"));
        EXPECT_GT(ticks, 0u) << "the pegs tick against the pointer";
        EXPECT_EQ(RewardMenu::Errors(log), 0);

        ASSERT_TRUE(menu.Press("Canvas/FortuneWheel/btnClose"));
        EXPECT_EQ(menu.closed, std::vector<std::string>{"wheel"});
    }
}

TEST(RewardPanels, WheelDrawsThePointerOverThePegsOverTheDisc) {
    RewardMenu menu;
    menu.Open(*menu.wheel);
    auto order = [&](const std::string& path) {
        return menu.engine.FindObject(path)->GetBehaviour<engine::Renderer>()->drawOrder;
    };
    // Two strict comparisons chain disc, peg and pointer, so equal draw orders fail as well.
    EXPECT_LT(order("Canvas/FortuneWheel/Wheel"), order("Canvas/FortuneWheel/Wheel/Pegs/Peg0"));
    EXPECT_LT(order("Canvas/FortuneWheel/Wheel/Pegs/Peg0"), order("Canvas/FortuneWheel/Pointer"));
}

}  // namespace
