/*
 * Runs the reward calendar on an engine whose wall clock moves when a test moves it, and checks
 * what gets paid, on which day and how often. Each test builds a CalendarScreen, which wires the
 * calendar's fields and callbacks while its object is switched off. Open then switches the object
 * on and steps one frame, so a stored claim has to be written before Open. Later moves the clock
 * and steps a frame, and the callbacks fill the vectors the tests compare.
 */
#include "platform/calendar/RewardCalendar.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/scene/Engine.h"
#include "platform/engine/storage/Log.h"
#include "platform/engine/timing/WallClock.h"
#include "platform/engine/ui/UiInput.h"
#include "platform/engine/ui/UiRect.h"

namespace {

using engine::DateTime;
using engine::Duration;

/// The calendar's screen on a manual local clock, its payouts and video requests recorded.
struct CalendarScreen {
    CalendarScreen() {
        // At 18:30 five and a half hours of the day are left: five hours on is the same date, six
        // hours on is 00:30 of the next.
        auto manual =
            std::make_unique<engine::ManualWallClock>(*DateTime::FromParts(2026, 3, 2, 18, 30, 0));
        // Taken before the move below, which leaves the unique_ptr empty; Later needs this pointer
        // to move the clock.
        clock = manual.get();
        engine.SetClock(std::move(manual));
        // Off while the fields are filled in, so that the calendar's first frame comes with all of
        // them set.
        screen.SetSwitchedOn(false);
        calendar = &screen.AddBehaviour<calendar::RewardCalendar>();
        calendar->rewards = {100, 200, 300};
        calendar->rewardText =
            engine.CreateObject("rewardText", &screen).AddBehaviour<engine::Text>();
        // The two buttons are 200 wide and stand 400 apart, so a press on one cannot land on the
        // other.
        calendar->claimButton = ButtonAt("btnClaim", {-200, 0});
        calendar->videoButton = ButtonAt("btnVideo", {200, 0});
        calendar->payReward = [this](std::int32_t coins) { paid.push_back(coins); };
        // Kept instead of run, so a test chooses when the video pays out and can make it pay
        // twice.
        calendar->showRewardedVideo = [this](std::function<void()> payout) {
            pendingVideo = std::move(payout);
        };
        calendar->videoRewardClaimed = [this](std::int32_t coins) { confirmed.push_back(coins); };
    }
    /// A button with a rect of its own, to be pressed at.
    engine::Button& ButtonAt(const char* name, engine::Vec2 offset) {
        engine::SceneObject& object = engine.CreateObject(name, &screen);
        auto& rect = object.AddBehaviour<engine::UiRect>();
        rect.size = {200, 100};
        rect.offset = offset;
        return object.AddBehaviour<engine::Button>();
    }
    void Open() {
        screen.SetSwitchedOn(true);
        engine.StepFrame(0.02);
    }
    void Later(Duration d) {
        clock->Advance(d);
        engine.StepFrame(0.02);
    }
    bool Press(const char* path) { return static_cast<bool>(engine::Press(engine, path)); }
    std::string Shown() const { return calendar->rewardText->Content(); }

    engine::Engine engine;
    engine::ManualWallClock* clock = nullptr;
    // Members are initialised in order of declaration, so this has to stay below the engine that
    // creates it.
    engine::SceneObject& screen = engine.CreateObject("Calendar");
    calendar::RewardCalendar* calendar = nullptr;
    std::vector<std::int32_t> paid;
    std::vector<std::int32_t> confirmed;
    std::function<void()> pendingVideo;
};

TEST(RewardCalendar, ClaimPaysOncePerCalendarDayAndGoesThroughTheCycle) {
    CalendarScreen s;
    s.Open();
    EXPECT_EQ(s.Shown(), "DAY 1: 100");
    ASSERT_TRUE(s.Press("Calendar/btnClaim"));
    EXPECT_EQ(s.Shown(), "COME BACK TOMORROW");
    EXPECT_FALSE(s.Press("Calendar/btnClaim"));

    s.Later(Duration::FromHours(5));  // 23:30, the same day
    EXPECT_FALSE(s.calendar->CanClaim());
    s.Later(Duration::FromHours(1));  // 00:30 the next day
    EXPECT_EQ(s.Shown(), "DAY 2: 200");
    ASSERT_TRUE(s.Press("Calendar/btnClaim"));
    s.Later(Duration::FromHours(24 * 4));  // days missed cost nothing
    // It is now 00:30 on the 7th, four days after the second claim, and the third reward, 300, is
    // still the one paid.
    ASSERT_TRUE(s.Press("Calendar/btnClaim"));
    s.Later(Duration::FromHours(24));
    // The list has three rewards, so the fourth claim starts again at 100.
    ASSERT_TRUE(s.Press("Calendar/btnClaim"));

    EXPECT_EQ(s.paid, (std::vector<std::int32_t>{100, 200, 300, 100}));
    // Plain claims go through payReward alone; the confirmation belongs to video claims.
    EXPECT_TRUE(s.confirmed.empty());
}

TEST(RewardCalendar, VideoPayoutClaimsTodaysRewardAndConfirmsIt) {
    CalendarScreen s;
    s.Open();
    ASSERT_TRUE(s.Press("Calendar/btnVideo"));
    EXPECT_TRUE(s.paid.empty()) << "nothing before the video pays out";
    // An assertion that ends the test, since calling an empty std::function would throw.
    ASSERT_TRUE(s.pendingVideo);

    s.pendingVideo();
    EXPECT_EQ(s.paid, std::vector<std::int32_t>{100});
    EXPECT_EQ(s.confirmed, std::vector<std::int32_t>{100});
    s.pendingVideo();  // a second payout of the same video claims nothing more
    EXPECT_EQ(s.paid.size(), 1u);
}

// A claim stored while the clock was a year ahead reads as now, with one error line: the
// next reward comes tomorrow, not in a year.
TEST(RewardCalendar, AClaimStoredByAClockSetAheadCountsFromNow) {
    engine::LogCapture log;
    CalendarScreen s;
    s.engine.Prefs().WriteText("RewardCalendar.LastClaim",
                               (s.clock->LocalNow() + Duration::FromHours(24 * 365)).ToString());
    s.Open();
    EXPECT_EQ(log.Sink().Lines().size(), 1u);
    EXPECT_FALSE(s.calendar->CanClaim());
    // From 18:30 to 00:30: the date has changed, which is enough, though a full day has not
    // passed.
    s.Later(Duration::FromHours(6));
    EXPECT_TRUE(s.calendar->CanClaim());
}

TEST(RewardCalendar, ClockSetBackOrUnreadableStoreNeverBlocksOrDoublesAClaim) {
    {
        CalendarScreen s;
        s.Open();
        s.calendar->Claim();
        // Back to 28 February, which puts the stored claim two days ahead; the reward must not
        // become claimable a second time.
        s.Later(Duration::FromHours(-48));
        EXPECT_FALSE(s.calendar->CanClaim());
    }
    engine::LogCapture log;
    CalendarScreen s;
    s.engine.Prefs().WriteText("RewardCalendar.LastClaim", "yesterday");
    s.Open();
    EXPECT_TRUE(s.calendar->CanClaim());
    EXPECT_EQ(log.Count("The stored \"RewardCalendar.LastClaim\" \"yesterday\" is not a date and "
                        "time; today's reward is claimable"),
              1);
}

}  // namespace
