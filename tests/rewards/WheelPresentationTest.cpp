/*
 * Checks the reward wheel's bulb show, peg ticks and drawing order, and the hourly free-spin
 * timer, on a screen built by a fixture. Clock and stored values are set first, then the screen is
 * opened, time moves on and sprites, sounds, texts and stored values are read back. Frame time
 * drives the lights and sounds, while the timer follows a clock that the tests set and advance by
 * hand. What stands under TIMER_KEY at opening decides which path the timer takes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/media/Audio.h"
#include "platform/engine/storage/Log.h"
#include "rewards/SetSortOrder.h"
#include "rewards/WheelFixture.h"

namespace {

using rewardstest::TenOClock;
using rewardstest::WheelScreen;

/// The bulbs that show `sprite`, by index.
std::vector<int> BulbsShowing(const WheelScreen& screen, const std::string& sprite) {
    std::vector<int> lit;
    for (std::size_t i = 0; i < screen.wheel->lightObjs.size(); ++i) {
        if (screen.wheel->lightObjs[i]->spRend->sprite.id == sprite) {
            lit.push_back(static_cast<int>(i));
        }
    }
    return lit;
}

// Half-open, so `to` itself is left out: Between(1, 24, 2) gives 1, 3 and so on up to 23. A step
// of zero would never end.
std::vector<int> Between(int from, int to, int step) {
    std::vector<int> values;
    for (int i = from; i < to; i += step) {
        values.push_back(i);
    }
    return values;
}

std::size_t Ticking(engine::Engine& engine) {
    return engine::Audio::Of(engine).Sounding().size();
}

TEST(WheelLights, RingIsLaidOutByWholeDegreesWithFourBulbsHidden) {
    // 360 / 7 is 51.43 and the ring keeps only 51, so seven bulbs cover 357 degrees; 24 bulbs
    // divide evenly at 15.
    for (const auto& [bulbs, angle] : {std::pair{24, 15.0f}, std::pair{7, 51.0f}}) {
        SCOPED_TRACE(bulbs);
        WheelScreen screen(bulbs);
        screen.Open();
        EXPECT_EQ(screen.wheel->lightCount(), bulbs);
        EXPECT_EQ(screen.wheel->anglePerLight, angle);
        for (int i = 0; i < bulbs; ++i) {
            const bool hidden = i <= 2 || i == bulbs - 1;
            EXPECT_EQ(screen.bulbObjects[i]->OwnActive(), !hidden) << i;
            const float turned = screen.bulbObjects[i]->GetTransform().LocalEuler().z;
            // Bulb i sits at minus i times the angle, give or take a full turn. With 24 bulbs,
            // bulb 3 stands at 315 (or -45), and adding 45 gives a multiple of 360.
            EXPECT_NEAR(std::fmod(turned + static_cast<float>(i) * angle, 360.0f), 0.0f, 1e-3f)
                << i;
        }
    }
}

TEST(WheelLights, IdleShowAlternatesEveryFifthOfASecondAndSpinningShowRunsThreeChasers) {
    WheelScreen screen;
    screen.Open();
    EXPECT_EQ(BulbsShowing(screen, "dot_on"), std::vector<int>{});
    screen.Run(0.2);
    EXPECT_EQ(BulbsShowing(screen, "dot_on"), Between(1, 24, 2));
    screen.Run(0.2);
    EXPECT_EQ(BulbsShowing(screen, "dot_on"), Between(0, 24, 2));

    screen.wheel->draws.push_back(0);
    screen.wheel->StartSpin();
    EXPECT_EQ(BulbsShowing(screen, "dot_on"), std::vector<int>{});
    screen.Run(0.06);
    // Three chasers of two neighbouring bulbs run ten apart. They go dark between steps, then
    // light the next pair, so 0 and 1 are followed by 2 and 3.
    EXPECT_EQ(BulbsShowing(screen, "dot_on"), (std::vector<int>{0, 1, 10, 11, 20, 21}));
    screen.Run(0.1);
    EXPECT_EQ(BulbsShowing(screen, "dot_on"), std::vector<int>{});
    screen.Run(0.05);
    EXPECT_EQ(BulbsShowing(screen, "dot_on"), (std::vector<int>{2, 3, 12, 13, 22, 23}));
}

TEST(WheelTicks, AtMostFiveTicksOverlap) {
    WheelScreen screen;
    screen.Open();
    for (int i = 0; i < 6; ++i) {
        screen.wheel->PlayHitClip();
    }
    EXPECT_EQ(Ticking(screen.engine), 5u);
    screen.Run(0.1);
    EXPECT_EQ(Ticking(screen.engine), 0u);
    screen.wheel->PlayHitClip();
    EXPECT_EQ(Ticking(screen.engine), 1u);
}

TEST(WheelTicks, EveryPegThePointerPassesTicksOnce) {
    WheelScreen screen;
    screen.Open();
    screen.wheel->draws.push_back(0);  // three whole turns: 24 pegs
    screen.wheel->StartSpin();
    std::set<std::uint64_t> ticks;
    for (int frame = 0; frame < 420; ++frame) {
        screen.engine.StepFrame(0.02);
        for (const engine::Sound& sound : engine::Audio::Of(screen.engine).Sounding()) {
            // A tick can sound across several frames, so ids go into a set and count once. The 420
            // frames cover 8.4 seconds.
            ticks.insert(sound.id);
        }
    }
    EXPECT_EQ(ticks.size(), 24u);
}

TEST(WheelDrawingOrder, SetSortOrderPutsItsRendererAtItsOrderWhenItStarts) {
    WheelScreen screen;
    engine::SceneObject& frame = screen.Create("Frame");
    auto& renderer = frame.AddBehaviour<engine::SpriteRenderer>();
    frame.AddBehaviour<SetSortOrder>();
    engine::SceneObject& glow = screen.Create("Glow");
    auto& glowRenderer = glow.AddBehaviour<engine::SpriteRenderer>();
    // layerID is set before the first frame, when the order is applied; the other object keeps the
    // default of 8.
    glow.AddBehaviour<SetSortOrder>().layerID = 12;
    screen.engine.StepFrame(0.02);
    EXPECT_EQ(renderer.drawOrder, 8);
    EXPECT_EQ(glowRenderer.drawOrder, 12);
}

TEST(FreeSpinTimer, EmptyStoreCountsDownAnHourAndStoresItsStartOnlyWhenLeft) {
    WheelScreen screen;
    // The half second shows that the hour starts on a whole second: 3599.5 seconds are left and
    // shown as 0:59:59. Four seconds later 3595.5 are left, shown as 0:59:55.
    screen.clock->SetLocalNow(TenOClock() + engine::Duration::FromSeconds(0.5));
    screen.Open();
    EXPECT_EQ(screen.timer->timerText->Content(), "Free Spin in: 0:59:59");
    EXPECT_FALSE(screen.Prefs().Holds("TIMER_KEY"));

    screen.clock->Advance(engine::Duration::FromSeconds(4));
    screen.engine.StepFrame(0.02);
    EXPECT_EQ(screen.timer->timerText->Content(), "Free Spin in: 0:59:55");

    screen.engine.PauseApplication(false);
    EXPECT_FALSE(screen.Prefs().Holds("TIMER_KEY")) << "resuming stores nothing";
    // Leaving stores when the hour began, 10:00:00, and not the current 10:00:04.5.
    screen.panel->SetSwitchedOn(false);
    EXPECT_EQ(screen.Prefs().ReadText("TIMER_KEY"), "03/02/2026 10:00:00");
}

TEST(FreeSpinTimer, AnHourGoneGrantsOneSpinAndSwitchesTheTimerOff) {
    WheelScreen screen;
    // 61 minutes ago, one past the hour. The division must be in floating point, as whole numbers
    // would give exactly one hour.
    screen.Prefs().WriteText("TIMER_KEY", (TenOClock() - rewardstest::Hours(61.0 / 60)).ToString());
    screen.Prefs().WriteInt("TotalFreeSpins", 0);
    screen.Open();

    EXPECT_EQ(screen.timer->timerText->Content(), "One Free Spin Available");
    EXPECT_EQ(screen.FreeSpins(), 1);
    EXPECT_EQ(screen.TextOf(screen.wheel->PriceText), "1 Free Spins Left");
    EXPECT_TRUE(screen.spinButton->interactable);
    EXPECT_FALSE(screen.timerObject->OwnActive());
    EXPECT_TRUE(TimerForSpin::isSpinActivated);
    // A grant stores the new start at once, without waiting for the panel to close.
    EXPECT_EQ(screen.Prefs().ReadText("TIMER_KEY"), TenOClock().ToString());

    // Opened again while the grant still stands, it shows the new hour and clears the flag.
    screen.timerObject->SetSwitchedOn(true);
    screen.engine.StepFrame(0.02);
    EXPECT_EQ(screen.timer->timerText->Content(), "Free Spin in: 1:00:00");
    EXPECT_FALSE(TimerForSpin::isSpinActivated);
    EXPECT_EQ(screen.FreeSpins(), 1);
}

// A spin stored while the clock was a year ahead: the hour counts from now, not from then.
TEST(FreeSpinTimer, ASpinStoredByAClockSetAheadCountsFromNowWithOneErrorLine) {
    struct Case {
        double hoursAhead;
        const char* shown;
        int errors;
    };
    // A year ahead is refused and logged, while four minutes ahead is accepted as it stands,
    // giving 60 + 4 minutes.
    for (const Case& c :
         {Case{24 * 365, "Free Spin in: 1:00:00", 1}, Case{4.0 / 60, "Free Spin in: 1:04:00", 0}}) {
        SCOPED_TRACE(c.hoursAhead);
        // Declared before the screen so that it also catches what opening logs.
        engine::LogCapture log;
        WheelScreen screen;
        screen.Prefs().WriteText("TIMER_KEY",
                                 (TenOClock() + rewardstest::Hours(c.hoursAhead)).ToString());
        screen.Open();
        EXPECT_EQ(screen.timer->timerText->Content(), c.shown);
        EXPECT_EQ(static_cast<int>(log.Sink().Lines().size()), c.errors);
    }
    WheelScreen screen;
    screen.Prefs().WriteText("TIMER_KEY", (TenOClock() + rewardstest::Hours(24 * 365)).ToString());
    screen.Prefs().WriteInt("TotalFreeSpins", 0);
    screen.Open();
    screen.panel->SetSwitchedOn(false);
    EXPECT_EQ(screen.Prefs().ReadText("TIMER_KEY"), TenOClock().ToString());
    screen.clock->Advance(rewardstest::Hours(1));
    screen.panel->SetSwitchedOn(true);
    screen.engine.StepFrame(0.02);
    EXPECT_EQ(screen.FreeSpins(), 1);
}

TEST(FreeSpinTimer, UnreadableStoredTimeGrantsASpinWithOneErrorLine) {
    engine::LogCapture log;
    WheelScreen screen;
    screen.Prefs().WriteText("TIMER_KEY", "2.3.2026 9:00:00");
    screen.Open();

    EXPECT_EQ(screen.timer->timerText->Content(), "One Free Spin Available");
    // This test writes no count, unlike those that write 0, so it starts at one and the grant
    // makes two.
    EXPECT_EQ(screen.FreeSpins(), 2);
    EXPECT_EQ(log.Count("The stored \"TIMER_KEY\" \"2.3.2026 9:00:00\" is not a date and time; a "
                        "free spin is due"),
              1);
}

}  // namespace
