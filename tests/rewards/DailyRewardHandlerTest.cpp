/*
 * Drives the daily reward calendar through a panel built by hand, a manual clock and an ad facade
 * that pays only when told to. A test opens the panel, moves the clock with At, claims a day and
 * then reads buttons, captions, gold and stored values. The store links one visit to the next: a
 * claim writes its time and day flag, and a reopened panel has to show the right state from them.
 * Local time and game time are separate, since running frames plays out delays without bringing
 * the next day nearer.
 */
#include "rewards/DailyRewardHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/storage/Log.h"
#include "profile/UserData.h"
#include "rewards/RewardsFixture.h"

namespace {

using engine::SceneObject;
using rewardstest::Hours;
using rewardstest::TenOClock;

constexpr int kDays = DailyRewardHandler::kDays;

/// The calendar panel of one run of the game: seven claim buttons (hidden), seven covers
/// (shown) and captions, the countdown, the prize pop-up and the main menu's buttons.
/// Opening it again builds a fresh panel, as a new visit to the main menu does; the store
/// and the clock carry over.
struct Calendar : rewardstest::RewardsWorld {
    explicit Calendar(bool withFacade = true) : RewardsWorld(withFacade) {}

    // Hands the handler its references while the panel is off and switches the panel on last, so
    // that waking finds a complete scene. The countdown passed in is only a start value: if passed
    // time was stored on an earlier visit, the handler takes it off as it wakes.
    DailyRewardHandler& Open(float startCountdown = DailyRewardHandler::kDaySeconds) {
        if (panel != nullptr) {
            panel->Remove();
            // A frame of zero length gives the engine a turn to carry out the removal without
            // using up game time.
            engine.StepFrame(0.0);
        }
        panel = &engine.CreateObject("DailyReward");
        panel->SetSwitchedOn(false);
        handler = &panel->AddBehaviour<DailyRewardHandler>();
        handler->dailyRewardPanel = *panel;
        handler->mainMenuButtons = menuButtons;
        handler->timeRemaining = startCountdown;
        // These hold plain pointers into the removed panel, so they are emptied before the new
        // objects go in. Index n is day n in all three and in the handler's own lists.
        buttons.clear();
        covers.clear();
        captions.clear();
        for (int day = 0; day < kDays; ++day) {
            SceneObject& button = engine.CreateObject("Day" + std::to_string(day), panel);
            button.SetSwitchedOn(false);
            SceneObject& cover = engine.CreateObject("Cover" + std::to_string(day), panel);
            auto& caption = engine.CreateObject("Caption" + std::to_string(day), panel)
                                .AddBehaviour<engine::Text>();
            // Captions start as uncollected on every visit, so a "COLLECTED" seen after reopening
            // must have been put back by the handler.
            caption.Content("DAY " + std::to_string(day + 1));
            buttons.push_back(&button);
            covers.push_back(&cover);
            captions.push_back(&caption);
            handler->ClaimBtns.emplace_back(button);
            handler->aCTIVATEDrEWARDiMG.emplace_back(cover);
            handler->Claimed.emplace_back(caption);
        }
        timeText = &engine.CreateObject("timeText", panel).AddBehaviour<engine::Text>();
        handler->timeText = *timeText;
        popup = &engine.CreateObject("nextPanel", panel);
        popup->SetSwitchedOn(false);
        handler->nextPanel = *popup;
        wonCash = &engine.CreateObject("wonCashText", popup).AddBehaviour<engine::Text>();
        handler->wonCashText = *wonCash;
        panel->SetSwitchedOn(true);
        return *handler;
    }

    /// The day indexes whose claim button is shown, each with its cover hidden.
    std::vector<int> Offered() const {
        std::vector<int> days;
        for (int day = 0; day < kDays; ++day) {
            if (buttons[day]->OwnActive()) {
                // A failure here is recorded and the scan goes on, so a wrong cover fails
                // whichever test asked and still leaves the full list to compare.
                EXPECT_FALSE(covers[day]->OwnActive()) << "day " << day;
                days.push_back(day);
            }
        }
        return days;
    }
    /// Moves the local clock to `offset` after 10:00 of the first day and lets one physics
    /// step check the calendar.
    void At(engine::Duration offset) {
        // The offset counts from 10:00 of the first day, not from the previous call: At(Hours(24))
        // and then At(Hours(48)) is a move of one day.
        clock->SetLocalNow(TenOClock() + offset);
        engine.StepFrame(engine::Engine::kFixedStep);
    }
    void Claim(int day) {
        handler->ClaimReward(day);
        // The pop-up opens about half a second after a claim, so 30 frames of 0.02 s are enough to
        // have it on screen. The local clock stands still meanwhile, which keeps the 24-hour
        // checks exact.
        Run(0.6);
    }
    std::int32_t Gold() { return UserData::GetUserData().GetUserGold(); }
    std::int32_t Stored(const std::string& key) { return Prefs().ReadInt(key); }

    // Made with the base's engine, which is constructed before this member. It is no child of the
    // panel, so reopening the calendar does not remove it.
    SceneObject& menuButtons = engine.CreateObject("MainMenuButtons");
    SceneObject* panel = nullptr;
    DailyRewardHandler* handler = nullptr;
    std::vector<SceneObject*> buttons;
    std::vector<SceneObject*> covers;
    std::vector<engine::Text*> captions;
    engine::Text* timeText = nullptr;
    SceneObject* popup = nullptr;
    engine::Text* wonCash = nullptr;
};

using Days = std::vector<int>;

// With nothing stored, waking the panel is enough to offer index 0: no frame runs between Open and
// the checks.
TEST(DailyReward, FirstStartOffersDayOneAtOnceWithTheCountdownHidden) {
    Calendar calendar;
    calendar.Open();

    EXPECT_EQ(calendar.Offered(), Days{0});
    EXPECT_FALSE(calendar.timeText->enabled);
    EXPECT_TRUE(calendar.panel->OwnActive());
}

// The two buttons are alternatives. Day one is worth 250; collecting credits 250, and multiplying
// credits 5 x 250 = 1250 in its place, not 1500 on the whole. Each case has its own Calendar, and
// the second has to start from 0 gold although the first paid out.
TEST(DailyReward, ClaimShowsTheAmountHalfASecondLaterAndPaysCollectOrMultiplyNotBoth) {
    struct Case {
        const char* name;
        bool multiply;
        std::int32_t paid;
    };
    for (const Case& c : {Case{"collect", false, 250}, Case{"multiply", true, 1250}}) {
        SCOPED_TRACE(c.name);
        Calendar calendar;
        DailyRewardHandler& handler = calendar.Open();

        // Called directly, without the 0.6 s that Claim runs, because the next checks are about
        // what is stored and shown at the moment of claiming.
        handler.ClaimReward(0);
        EXPECT_EQ(calendar.Stored("Day0"), 1);
        EXPECT_EQ(calendar.Stored("lastClaimedDay"), 0);
        EXPECT_EQ(calendar.Stored("clicked"), 0);
        EXPECT_EQ(calendar.Prefs().ReadText("LastClaimed"), TenOClock().ToString());
        EXPECT_EQ(calendar.captions[0]->Content(), "COLLECTED");
        EXPECT_EQ(calendar.Offered(), Days{});
        EXPECT_TRUE(calendar.timeText->enabled);
        // 24 frames reach 0.48 s and two more reach 0.52 s, which brackets the half-second delay.
        calendar.Run(0.48);
        EXPECT_FALSE(calendar.popup->OwnActive());
        calendar.Run(0.04);
        EXPECT_TRUE(calendar.popup->OwnActive());
        EXPECT_EQ(calendar.wonCash->Content(), "250");
        EXPECT_EQ(calendar.Gold(), 0) << "a claim credits nothing by itself";

        if (c.multiply) {
            handler.MultiplyRewardBtnPressed();
            EXPECT_TRUE(calendar.popup->OwnActive()) << "open until the ad pays out";
            ASSERT_TRUE(calendar.facade->PayOut());
        } else {
            handler.CollectBtnPressed();
        }
        EXPECT_EQ(calendar.Gold(), c.paid);
        EXPECT_FALSE(calendar.popup->OwnActive());
    }
}

// Without a facade nothing can pay out, so multiplying has to credit nothing and leave the pop-up
// open. If it closed, the player would have no way left to collect the 250.
TEST(DailyReward, MultiplyWithoutAFacadeOrAPayoutLeavesCollectToThePlayer) {
    Calendar calendar(false);
    DailyRewardHandler& handler = calendar.Open();
    calendar.Claim(0);

    handler.MultiplyRewardBtnPressed();
    EXPECT_EQ(calendar.Gold(), 0);
    EXPECT_TRUE(calendar.popup->OwnActive());
    handler.CollectBtnPressed();
    EXPECT_EQ(calendar.Gold(), 250);
}

// The limit is inclusive: 60 s short of 24 hours offers nothing, exactly 24 hours offers index 1.
// The stored "lastClaimedDay" names the day on offer once one falls due: it moves to 1 here before
// that day is claimed, and "clicked" goes from 0 to 1 with it.
TEST(DailyReward, NextDayFallsDueTwentyFourHoursAfterTheClaimAndOnlyOnce) {
    Calendar calendar;
    calendar.Open();
    calendar.Claim(0);

    calendar.Open();
    calendar.At(Hours(24) - engine::Duration::FromSeconds(60));
    EXPECT_EQ(calendar.Offered(), Days{});
    EXPECT_EQ(calendar.Stored("lastClaimedDay"), 0);

    calendar.At(Hours(24));
    EXPECT_EQ(calendar.Offered(), Days{1});
    EXPECT_EQ(calendar.Stored("lastClaimedDay"), 1);
    EXPECT_EQ(calendar.Stored("clicked"), 1);

    // Another day away moves the index no further.
    calendar.At(Hours(48));
    EXPECT_EQ(calendar.Stored("lastClaimedDay"), 1);
    calendar.Open();
    EXPECT_EQ(calendar.Offered(), Days{1}) << "restored on the next visit";
}

// Index 1 is claimed at 24 h, then the clock jumps to 24 + 120 = 144 h. The missed days are not
// skipped over and do not restart the cycle: index 2 comes next and the earlier claims stay
// stored.
TEST(DailyReward, FiveDaysAwayOffersOnlyTheNextDay) {
    Calendar calendar;
    calendar.Open();
    calendar.Claim(0);
    calendar.At(Hours(24));
    calendar.Claim(1);

    calendar.Open();
    calendar.At(Hours(24 + 5 * 24));
    EXPECT_EQ(calendar.Offered(), Days{2});
    EXPECT_EQ(calendar.Stored("lastClaimedDay"), 2);
    EXPECT_EQ(calendar.Stored("Day0"), 1) << "the cycle goes on";
}

TEST(DailyReward, ClaimingTheSeventhDayStartsANewCycleADayLater) {
    Calendar calendar;
    calendar.Open();
    for (int day = 0; day < kDays; ++day) {
        // Each visit comes exactly 24 h after the claim before it. For index 0 the offset is 0, so
        // the clock stays put.
        calendar.At(Hours(24.0 * day));
        EXPECT_EQ(calendar.Offered(), Days{day});
        calendar.Claim(day);
        EXPECT_EQ(calendar.wonCash->Content(), std::to_string(DailyRewardHandler::kRewards[day]));
    }
    // Claiming index 6 clears the seven day flags at once, but the time of that claim, 144 h,
    // still counts: 167 h offers nothing and 168 h offers index 0 again.
    for (int day = 0; day < kDays; ++day) {
        EXPECT_EQ(calendar.Stored("Day" + std::to_string(day)), 0) << day;
    }
    EXPECT_EQ(calendar.Stored("lastClaimedDay"), 0);

    calendar.Open();
    calendar.At(Hours(6 * 24 + 23));
    EXPECT_EQ(calendar.Offered(), Days{});
    calendar.At(Hours(7 * 24));
    EXPECT_EQ(calendar.Offered(), Days{0});
}

// Index 1 is the first day reached by waiting and index 6 the last of the cycle. Reopening happens
// without moving the clock, so the offer and the collected captions have to come from the store
// and not from a day falling due anew.
TEST(DailyReward, LeavingADueDayUnclaimedOffersItAgainOnEveryVisit) {
    for (int due : {1, 6}) {
        SCOPED_TRACE(due);
        Calendar calendar;
        calendar.Open();
        for (int day = 0; day < due; ++day) {
            calendar.At(Hours(24.0 * day));
            calendar.Claim(day);
        }
        calendar.At(Hours(24.0 * due));
        EXPECT_EQ(calendar.Offered(), Days{due});

        calendar.Open();
        EXPECT_EQ(calendar.Offered(), Days{due});
        EXPECT_FALSE(calendar.timeText->enabled);
        for (int day = 0; day < due; ++day) {
            EXPECT_EQ(calendar.captions[day]->Content(), "COLLECTED") << day;
        }
    }
}

// Going back 30 h while the panel is open must leave the stored claim time alone. Were it
// rewritten to -30 h, the next day would fall due at -6 h and the check at 23.9 h would already
// find it on offer.
TEST(DailyReward, ClockSetBackNeverFallsDueEarly) {
    Calendar calendar;
    calendar.Open();
    calendar.Claim(0);

    calendar.Open();
    calendar.At(Hours(-30));
    EXPECT_EQ(calendar.Offered(), Days{});
    calendar.At(Hours(23.9));
    EXPECT_EQ(calendar.Offered(), Days{});
    calendar.At(Hours(24));
    EXPECT_EQ(calendar.Offered(), Days{1});
}

// A claim stored while the clock was a year ahead reads as now, once, and is kept so: the
// next day falls due 24 hours from now instead of in a year. A few minutes ahead is no fault.
TEST(DailyReward, AClaimStoredByAClockSetAheadCountsFromNow) {
    struct Case {
        double hoursAhead;
        double dueAfter;
        int errors;
    };
    // The first claim lies 8760 h ahead, costs one error line and is due 24 h from now. The second
    // lies 4 minutes ahead, is left as it is and is due after 24 h 4 min. Each is checked 0.01 h,
    // or 36 s, before its time and then exactly on it.
    for (const Case& c : {Case{24 * 365, 24, 1}, Case{4.0 / 60, 24 + 4.0 / 60, 0}}) {
        SCOPED_TRACE(c.hoursAhead);
        Calendar calendar;
        calendar.Prefs().WriteText("LastClaimed", (TenOClock() + Hours(c.hoursAhead)).ToString());
        calendar.Prefs().WriteInt("Day0", 1);
        engine::LogCapture log;
        calendar.Open();
        // Counts every captured line, not one message, so any other log output while opening fails
        // the case as well.
        EXPECT_EQ(static_cast<int>(log.Sink().Lines().size()), c.errors);
        EXPECT_EQ(calendar.Offered(), Days{});
        calendar.At(Hours(c.dueAfter - 0.01));
        EXPECT_EQ(calendar.Offered(), Days{});
        calendar.At(Hours(c.dueAfter));
        EXPECT_EQ(calendar.Offered(), Days{1});
    }
    Calendar calendar;
    calendar.Prefs().WriteText("LastClaimed", (TenOClock() + Hours(24 * 365)).ToString());
    calendar.Open();
    EXPECT_EQ(calendar.Prefs().ReadText("LastClaimed"), TenOClock().ToString());
}

// Hours do not wrap at a full day, so 86400 s reads 24:00:00. Fractions are cut off, not rounded:
// 59.9 s shows 59 seconds, not a minute.
TEST(DailyReward, CountdownShowsHoursMinutesAndSeconds) {
    Calendar calendar;
    DailyRewardHandler& handler = calendar.Open();
    for (const auto& [seconds, shown] :
         {std::pair{86400.0f, "24:00:00"}, std::pair{3661.0f, "01:01:01"},
          std::pair{59.9f, "00:00:59"}}) {
        handler.DisplayTime(seconds);
        EXPECT_EQ(calendar.timeText->Content(), shown) << seconds;
    }
}

// The countdown resumes from the 600 s saved while the panel was last running, not from the 5 h on
// the clock. 86400 - 600 - 0.02 = 85799.98 s, which is shown as 23:49:59. By the time Open
// returns, the stored "Timepassed" has already moved on to 5 h, so the old value has to be read
// first.
TEST(DailyReward, CountdownResumesFromTheTimeSavedBeforeLeaving) {
    Calendar calendar;
    calendar.Open();
    calendar.Claim(0);
    calendar.At(engine::Duration::FromSeconds(600));
    EXPECT_FLOAT_EQ(calendar.Prefs().ReadFloat("Timepassed"), 600.0f);

    calendar.clock->SetLocalNow(TenOClock() + Hours(5));
    DailyRewardHandler& reopened = calendar.Open();
    EXPECT_EQ(calendar.timeText->Content(), "23:49:59");
    EXPECT_NEAR(reopened.timeRemaining, 86400.0f - 600.0f - 0.02f, 0.01f);
    EXPECT_FLOAT_EQ(calendar.Prefs().ReadFloat("Timepassed"), 5 * 3600.0f);

    // The clock decides when a day falls due, not the countdown, which still had nearly 23:50 to
    // go.
    calendar.At(Hours(24));
    EXPECT_EQ(calendar.Offered(), Days{1});
}

TEST(DailyReward, UnreadableClaimTimeCountsAsNeverClaimedWithOneErrorLine) {
    engine::LogCapture log;
    Calendar calendar;
    calendar.Prefs().WriteText("LastClaimed", "02.03.2026 10:00");
    calendar.Open();
    // Five more frames, so an error repeated on each frame would be counted more than once.
    calendar.Run(0.1);

    EXPECT_EQ(calendar.Offered(), Days{0});
    EXPECT_EQ(log.Count("The stored \"LastClaimed\" \"02.03.2026 10:00\" is not a date and time; "
                        "read as never claimed"),
              1);
}

// With a facade, back only asks for the interstitial and leaves the panel up; load is what hides
// it and requests an interstitial to be loaded. Without a facade, back itself has to return to the
// menu, or the player would be left on the calendar.
TEST(DailyReward, BackShowsAnInterstitialOrFallsBackToTheMainMenu) {
    {
        Calendar calendar;
        calendar.Open().back();
        EXPECT_EQ(calendar.facade->Count("ShowInterstitialAd"), 1);
        EXPECT_EQ(calendar.Stored("ShowInt"), 5);
        EXPECT_TRUE(calendar.panel->OwnActive());
    }
    {
        Calendar calendar(false);
        // Switched off first, so that finding them on afterwards shows that back did it.
        calendar.menuButtons.SetSwitchedOn(false);
        calendar.Open().back();
        EXPECT_FALSE(calendar.panel->OwnActive());
        EXPECT_TRUE(calendar.menuButtons.OwnActive());
        EXPECT_EQ(calendar.Stored("ShowInt"), 0);
    }
    Calendar calendar;
    calendar.Open().load();
    EXPECT_FALSE(calendar.panel->OwnActive());
    EXPECT_EQ(calendar.facade->Count("LoadInterstitialAd"), 1);
}

// "LeaveTimeData" holds the number from ToBinary as text, whereas "LastClaimed" holds ToString
// text. The two forms are not interchangeable when reading the store.
TEST(DailyReward, QuitStoresTheLocalTimeInItsSerializedForm) {
    Calendar calendar;
    calendar.Open();
    calendar.engine.QuitApplication();
    EXPECT_EQ(calendar.Prefs().ReadText("LeaveTimeData"), std::to_string(TenOClock().ToBinary()));
}

// Nothing is assigned but the countdown. Frames ask for the caption again and again, yet it is
// reported once, and the claim is still stored. The last run has to pass the half-second delay,
// because the pop-up is not needed before then.
TEST(DailyReward, UnsetSceneReferencesAreReportedOnceEach) {
    engine::LogCapture log;
    Calendar calendar;
    engine::SceneObject& bare = calendar.engine.CreateObject("Bare");
    bare.SetSwitchedOn(false);
    auto& handler = bare.AddBehaviour<DailyRewardHandler>();
    handler.timeRemaining = 100.0f;
    bare.SetSwitchedOn(true);
    calendar.Run(0.1);
    handler.ClaimReward(0);
    calendar.Run(0.6);

    EXPECT_EQ(
        log.Count("\"Bare\": scene reference \"timeText\" is not set; what needs it is skipped"),
        1);
    EXPECT_EQ(
        log.Count(
            "\"Bare\": scene reference \"ClaimBtns[0]\" is not set; what needs it is skipped"),
        1);
    EXPECT_EQ(
        log.Count("\"Bare\": scene reference \"nextPanel\" is not set; what needs it is skipped"),
        1);
    EXPECT_EQ(calendar.Stored("Day0"), 1);
}

}  // namespace
