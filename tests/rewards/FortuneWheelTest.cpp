/*
 * Plays whole spins of the prize wheel on a rigged screen and checks what the segments pay. A test
 * queues the resting step, starts a spin and runs frames: the wheel turns for 8 s, the segment
 * under the pointer becomes the prize, the balance counts up and the finish panel offers what fits
 * the prize. Coins go to two balances, the wheel's own, which starts at 300, and the user's gold,
 * which starts at 0. A draw has to be queued before the spin or gift that uses it, since an empty
 * queue gives a random prize.
 */
#include "rewards/FortuneWheel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/storage/Log.h"
#include "profile/UserData.h"
#include "rewards/WheelFixture.h"

namespace {

using rewardstest::WheelScreen;

std::int32_t Gold() {
    return UserData::GetUserData().GetUserGold();
}

// Brings an angle into 0 up to 360, negative ones too: -45 becomes 315 and 1170 becomes 90. The
// second fmod is needed because adding 360 to a remainder that is already positive goes past a
// full turn.
float Mod360(float degrees) {
    return std::fmod(std::fmod(degrees, 360.0f) + 360.0f, 360.0f);
}

// The free spin is taken as the turn starts, so the price caption and the video icon ask for a
// video while the wheel is still moving. The spin control and the close button are locked for the
// length of the spin only, and both have to be back after it.
TEST(PrizeWheel, FirstVisitHasOneFreeSpinThenAsksForAVideo) {
    WheelScreen screen;
    screen.Open();

    EXPECT_EQ(screen.FreeSpins(), 1);
    EXPECT_EQ(screen.TextOf(screen.wheel->PriceText), "1 Free Spins Left");
    EXPECT_EQ(screen.TextOf(screen.wheel->coinsText), "300");
    EXPECT_FALSE(screen.Shown(screen.wheel->VideoIcon));
    EXPECT_EQ(screen.TextOf(screen.wheel->timer4Spin->timerText), "Free Spin in: 1:00:00");

    screen.wheel->draws.push_back(2);
    ASSERT_TRUE(engine::Press(screen.engine, "FortuneWheel/spinButton"));
    EXPECT_TRUE(screen.wheel->spinning);
    EXPECT_FALSE(screen.spinButton->interactable);
    EXPECT_FALSE(screen.closeButton->OwnActive());
    EXPECT_EQ(screen.FreeSpins(), 0);
    EXPECT_EQ(screen.TextOf(screen.wheel->PriceText), "Watch Video");
    EXPECT_TRUE(screen.Shown(screen.wheel->VideoIcon));
    EXPECT_EQ(screen.facade->Count("ShowRewardedVideo"), 0) << "the first spin is free";

    screen.Run(screen.SpinSeconds());
    EXPECT_FALSE(screen.wheel->spinning);
    EXPECT_TRUE(screen.spinButton->interactable);
    EXPECT_TRUE(screen.closeButton->OwnActive());
    EXPECT_TRUE(screen.Shown(screen.wheel->VideoIcon));
}

// Step 10 rests at 10 x 45 = 450 degrees, which is 90, so segment 10 modulo 8 = 2 pays 200. The
// wheel's balance goes from 300 to 500 and the gold from 0 to 200; the spin itself costs no coins.
TEST(PrizeWheel, ThePointerPicksTheSegmentAtRestAndItsCoinsGoToBothBalances) {
    WheelScreen screen;
    screen.Open();
    std::vector<std::string> readout;
    screen.wheel->draws.push_back(10);
    ASSERT_TRUE(engine::Press(screen.engine, "FortuneWheel/spinButton"));
    // 480 frames are 9.6 s, past the 9.35 s of SpinSeconds. Only changes of the caption are kept,
    // so a segment gives one entry however many frames it stays under the pointer.
    for (int frame = 0; frame < 480; ++frame) {
        screen.engine.StepFrame(0.02);
        const std::string shown = screen.TextOf(screen.wheel->selectedText);
        if (readout.empty() || readout.back() != shown) {
            readout.push_back(shown);
        }
    }

    EXPECT_FLOAT_EQ(Mod360(screen.WheelAngle()), 90.0f);
    EXPECT_EQ(screen.wheel->SelectedReward(), 2);
    EXPECT_EQ(screen.wheel->Coins(), 500);
    EXPECT_EQ(screen.TextOf(screen.wheel->coinsText), "500");
    EXPECT_EQ(Gold(), 200);
    EXPECT_EQ(screen.TextOf(screen.wheel->PanelPrizeText), "200");
    EXPECT_EQ(screen.TextOf(screen.wheel->PanelStatmentText), "Congrats! You have won ");
    // Three whole turns and a quarter pass the segments in index order under the pointer.
    ASSERT_GE(readout.size(), 8u);
    EXPECT_EQ(
        std::vector<std::string>(readout.begin() + 1, readout.begin() + 8),
        (std::vector<std::string>{"FREE SPIN", "200", "10X", "300", "GIFT BOX", "400", "DUCK"}));
}

TEST(PrizeWheel, TurnStartsFromWhereTheWheelRestsToAnAbsoluteTarget) {
    WheelScreen screen;
    screen.Open();
    screen.wheelObject->GetTransform().LocalEuler({0, 0, 315});
    screen.wheel->draws.push_back(0);
    ASSERT_TRUE(engine::Press(screen.engine, "FortuneWheel/spinButton"));

    screen.Run(4.0);  // half of the 8 s turn, on a linear curve: 315 + 765 / 2
    EXPECT_NEAR(Mod360(screen.WheelAngle()), Mod360(315.0f + 382.5f), 0.5f);
    screen.Run(4.1);
    EXPECT_NEAR(Mod360(screen.WheelAngle()), 0.0f, 1e-3f);  // 1080
    EXPECT_EQ(screen.wheel->SelectedReward(), 0);
    // The pointer passed "DUCK" last before resting on coins; the win still reads as one.
    screen.Run(0.5);
    EXPECT_EQ(screen.TextOf(screen.wheel->PanelPrizeText), "100");
    EXPECT_EQ(screen.TextOf(screen.wheel->PanelStatmentText), "Congrats! You have won ");
}

TEST(PrizeWheel, BalanceCountsUpAfterTheTurnAndShowsTheTotalWhenThePrizeIsGiven) {
    WheelScreen screen;
    screen.Open();
    screen.wheel->draws.push_back(2);
    ASSERT_TRUE(engine::Press(screen.engine, "FortuneWheel/spinButton"));
    // The count runs for half a second after the 8 s turn. At 8.3 s it is part of the way from 300
    // to 500, and at 8.52 s it has to show the total.
    screen.Run(8.0 + 0.3);

    // std::stoi would stop at a thousands comma; balances below 1,000 have none.
    const int counted = std::stoi(screen.TextOf(screen.wheel->coinsText));
    EXPECT_GT(counted, 300);
    EXPECT_LT(counted, 500);
    screen.Run(0.22);
    EXPECT_EQ(screen.TextOf(screen.wheel->coinsText), "500");
    screen.Run(1.5);
    EXPECT_EQ(screen.TextOf(screen.wheel->coinsText), "500") << "the count was ended";
}

// This segment multiplies differently from plain coins: 2000 is followed by 4 x 2000 = 8000 more,
// so the gold ends at 10000 and the wheel at 300 + 10000. The panel counts up to the whole 10,000,
// and the extra seconds of running let it get there.
TEST(PrizeWheel, TenXPaysTwoThousandAndAMultiplyEightThousandMore) {
    WheelScreen screen;
    screen.Open();
    screen.SpinTo(3);

    EXPECT_EQ(screen.wheel->Coins(), 2300);
    EXPECT_EQ(Gold(), 2000);
    EXPECT_TRUE(screen.Shown(screen.wheel->CollectBtn));
    EXPECT_TRUE(screen.Shown(screen.wheel->RewardMultiplyBtn));
    screen.Run(1.5);
    EXPECT_EQ(screen.TextOf(screen.wheel->PanelPrizeText), "2,000");

    screen.wheel->WatchVideoToMultiplyReward();
    ASSERT_TRUE(screen.facade->PayOut());
    EXPECT_EQ(screen.wheel->Coins(), 10300);
    EXPECT_EQ(Gold(), 10000);
    EXPECT_FALSE(screen.Shown(screen.wheel->RewardMultiplyBtn));
    screen.Run(1.0);
    EXPECT_EQ(screen.TextOf(screen.wheel->PanelPrizeText), "10,000");
    screen.Run(1.0);
    EXPECT_FALSE(screen.Shown(screen.wheel->FinishPanel)) << "closed 2 s after the multiply";
}

// The segment pays 300 at once and the multiply adds 5 x 300 = 1500, so 1800 in all. The panel
// shows only the 1,500 added, unlike the 10X prize, where it shows the sum.
TEST(PrizeWheel, MultipliedCoinsPaySixTimesTheSegmentInAll) {
    WheelScreen screen;
    screen.Open();
    screen.SpinTo(4);
    screen.wheel->WatchVideoToMultiplyReward();
    ASSERT_TRUE(screen.facade->PayOut());

    EXPECT_EQ(Gold(), 6 * 300);
    screen.Run(1.0);
    EXPECT_EQ(screen.TextOf(screen.wheel->PanelPrizeText), "1,500");
}

TEST(PrizeWheel, FreeSpinSegmentAddsOneAndAMultiplyFiveMore) {
    WheelScreen screen;
    screen.Open();
    screen.SpinTo(1);  // the one free spin is used, the prize gives one back

    EXPECT_EQ(screen.FreeSpins(), 1);
    EXPECT_EQ(screen.TextOf(screen.wheel->PriceText), "1 Free Spins Left");
    EXPECT_EQ(screen.TextOf(screen.wheel->PanelPrizeText), "FREE SPIN");
    EXPECT_EQ(screen.wheel->Coins(), 300);

    screen.wheel->WatchVideoToMultiplyReward();
    ASSERT_TRUE(screen.facade->PayOut());
    EXPECT_EQ(screen.FreeSpins(), 6);
    // Right after the payout the panel still shows the one spin won; it counts up to 6 over the
    // following second, while the stored number is 6 at once.
    EXPECT_EQ(screen.TextOf(screen.wheel->PanelPrizeText), "1");
    screen.Run(1.0);
    EXPECT_EQ(screen.TextOf(screen.wheel->PanelPrizeText), "6");
    EXPECT_EQ(Gold(), 0);
}

TEST(PrizeWheel, DuckPaysNothingAndOffersATryAgainThatSpins) {
    WheelScreen screen;
    screen.Open();
    screen.SpinTo(7);

    EXPECT_EQ(screen.TextOf(screen.wheel->PanelPrizeText), "DUCK");
    EXPECT_EQ(screen.TextOf(screen.wheel->PanelStatmentText), " :( Better luck next time");
    EXPECT_FALSE(screen.Shown(screen.wheel->ConfettiObj));
    EXPECT_FALSE(screen.Shown(screen.wheel->RewardMultiplyBtn));
    EXPECT_FALSE(screen.Shown(screen.wheel->CollectBtn));
    EXPECT_TRUE(screen.Shown(screen.wheel->TryAgainBtn));
    EXPECT_EQ(Gold(), 0);

    // No free spin is left, so trying again asks for an ad and spins when it pays out.
    ASSERT_TRUE(engine::Press(screen.engine, "FortuneWheel/FinishPanel/TryAgainBtn"));
    EXPECT_FALSE(screen.wheel->spinning);
    EXPECT_EQ(screen.facade->Count("ShowRewardedVideo"), 1);
    // Queued before the payout, because it is the payout that starts this spin.
    screen.wheel->draws.push_back(0);
    ASSERT_TRUE(screen.facade->PayOut());
    EXPECT_TRUE(screen.wheel->spinning);
    EXPECT_FALSE(screen.Shown(screen.wheel->FinishPanel));
    EXPECT_EQ(screen.FreeSpins(), 0) << "a spin paid by an ad uses no free spin";
}

TEST(PrizeWheel, EachGiftBoxDrawsAFreshSegment) {
    WheelScreen screen;
    screen.Open();
    screen.SpinTo(5);
    EXPECT_EQ(screen.TextOf(screen.wheel->PanelPrizeText), "GIFT BOX");
    EXPECT_TRUE(screen.Shown(screen.wheel->OpenGiftBtn));
    EXPECT_FALSE(screen.Shown(screen.wheel->RewardMultiplyBtn));

    // The first value serves the first opening and the second the next. For a gift they are the
    // segment itself, so 5 is another gift box and 2 pays 200.
    screen.wheel->draws = {5, 2};
    screen.wheel->WatchVideoToOpenReward();
    EXPECT_FALSE(screen.Shown(screen.wheel->OpenGiftBtn));
    screen.Run(1.0 + 0.75 + 0.1);
    EXPECT_EQ(screen.wheel->SelectedReward(), 5);
    EXPECT_TRUE(screen.Shown(screen.wheel->OpenGiftBtn)) << "a gift box in the gift box";

    screen.wheel->WatchVideoToOpenReward();
    screen.Run(1.0 + 0.75 + 0.1);
    EXPECT_EQ(screen.wheel->SelectedReward(), 2);
    EXPECT_EQ(screen.TextOf(screen.wheel->PanelPrizeText), "200");
    EXPECT_TRUE(screen.Shown(screen.wheel->CollectBtn));
    EXPECT_EQ(Gold(), 200);
    EXPECT_EQ(screen.facade->Count("ShowRewardedVideo"), 0) << "opening a gift box shows no ad";
}

// 299 is one coin below the balance a first visit starts with. Without a grant the press is
// refused and the free spin is kept; with one the wheel turns, the free spin is used and the grant
// is cleared, so it serves once. The flag is static and has to be set after the screen is built,
// whose constructor clears it.
TEST(PrizeWheel, SpinNeedsTheLeastBalanceOrATimerGrant) {
    for (bool granted : {false, true}) {
        SCOPED_TRACE(granted);
        WheelScreen screen;
        screen.Prefs().WriteInt("COINS_COUNT", 299);
        screen.Open();
        TimerForSpin::isSpinActivated = granted;
        screen.wheel->draws.push_back(0);
        screen.wheel->SpinBtnPressed();

        EXPECT_EQ(screen.wheel->spinning, granted);
        EXPECT_EQ(screen.FreeSpins(), granted ? 0 : 1);
        EXPECT_FALSE(TimerForSpin::isSpinActivated);
    }
}

// Values out of range are held at the nearest end, not wrapped: wrapping would turn 8, 12 and -1
// into 0, 4 and 7.
TEST(PrizeWheel, SelectedSegmentStaysWithinTheWheel) {
    WheelScreen screen;
    screen.Open();
    for (const auto& [asked, kept] : {std::pair{8, 7}, std::pair{12, 7}, std::pair{-1, 0}}) {
        screen.wheel->SelectedReward(asked);
        EXPECT_EQ(screen.wheel->SelectedReward(), kept) << asked;
    }
}

TEST(PrizeWheel, PauseStoresTheBalanceAndResumeDoesNot) {
    WheelScreen screen;
    screen.Open();
    screen.wheel->Coins(1234);
    screen.engine.PauseApplication(true);
    EXPECT_EQ(screen.Prefs().ReadInt("COINS_COUNT"), 1234);
    EXPECT_EQ(screen.TextOf(screen.wheel->coinsText), "1,234");

    // A balance other than the stored one makes a write on resume visible: 1234 has to stay until
    // quitting stores 99.
    screen.wheel->Coins(99);
    screen.engine.PauseApplication(false);
    EXPECT_EQ(screen.Prefs().ReadInt("COINS_COUNT"), 1234);
    screen.engine.QuitApplication();
    EXPECT_EQ(screen.Prefs().ReadInt("COINS_COUNT"), 99);
}

// Switching the panel off and on again must leave the control able to start a spin, with nothing
// set up anew by the test.
TEST(PrizeWheel, ClosingAndReopeningTheScreenKeepsTheSpinControlWorking) {
    WheelScreen screen;
    screen.Open();
    screen.panel->SetSwitchedOn(false);
    screen.panel->SetSwitchedOn(true);
    screen.wheel->draws.push_back(0);
    ASSERT_TRUE(engine::Press(screen.engine, "FortuneWheel/spinButton"));
    EXPECT_TRUE(screen.wheel->spinning);
}

// The wheel has no field set and no configuration beside it. Each call is made twice, with time to
// run in between, so a message given per call and not per field would be counted twice.
TEST(PrizeWheel, BareWheelReportsEachUnsetFieldOnceAndCarriesOn) {
    engine::LogCapture log;
    rewardstest::RewardsWorld world;
    auto& bare = world.engine.CreateObject("Bare").AddBehaviour<FortuneWheel>();
    world.Run(0.5);
    for (int i = 0; i < 2; ++i) {
        bare.SpinBtnPressed();
        bare.PlayHitClip();
        bare.WatchVideoToOpenReward();
        world.Run(1.5);
    }

    EXPECT_FALSE(bare.spinning);
    for (const char* field : {"FortuneWheelConfig", "spinButton", "FinishPanel", "PriceText",
                              "coinsText", "lightsParent"}) {
        EXPECT_EQ(log.Count("\"Bare\": scene reference \"" + std::string(field) +
                            "\" is not set; what needs it is skipped"),
                  1)
            << field;
    }
}

// 999 and 1000 lie on either side of the first comma, and the minus sign takes no place in a
// group.
TEST(PrizeWheel, ThousandsAreGrouped) {
    for (const auto& [value, text] :
         {std::pair{0, "0"}, std::pair{999, "999"}, std::pair{1000, "1,000"},
          std::pair{1234567, "1,234,567"}, std::pair{-12500, "-12,500"}}) {
        EXPECT_EQ(FortuneWheelConfig::GetValueFormated(value), text);
    }
}

}  // namespace
