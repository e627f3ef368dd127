/*
 * Checks interstitials, rewarded videos and rewarded interstitials through load, show, reward,
 * close, reload and retry, including the move to a second network and back. Scripts decide whether
 * a unit fills or fails to show; a failed show on the primary network, not a failed load, is what
 * moves a slot to the second one. Tests then step game time and read the facade's static flags and
 * statuses, the request counts and the recorded events. Rewards land in one list in the order they
 * are paid, so a missing, repeated or wrong payment shows up in a single comparison.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ads/AdsFixture.h"

namespace {

using Strings = std::vector<std::string>;
using adnetwork::UnitScript;

class AdsFullScreen : public AdsFixture {
  protected:
    /// A reward that notes its name, and fails the test when it runs off the main thread.
    RewardUserDelegate Reward(std::string name) {
        // Captures the fixture and its own copy of the name, because the reward is paid in a later
        // frame, after the caller's string is gone.
        return [this, name] {
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
            paid.push_back(name);
        };
    }

    static UnitScript FailsToShow() {
        UnitScript script;
        // The load still fills, so the ad becomes ready and only the show fails. That is the path
        // that leads to the second network.
        script.failToShow = true;
        return script;
    }

    static UnitScript NoFill() {
        UnitScript script;
        script.fill = false;
        return script;
    }

    /// The primary rewarded video fails to show, so the facade turns to the second network.
    void MoveRewardedVideoToTheSecondNetwork(adsMediationAdmob& f) {
        // Needs a loaded rewarded video whose unit is scripted to fail at the show. The "primary"
        // reward is never paid, which the callers rely on when they compare the whole list.
        f.ShowRewardedVideo(Reward("primary"));
        Run(1.0);
        // A failed ASSERT here leaves only this helper; the calling test carries on.
        ASSERT_TRUE(adsMediationAdmob::MorviRewarded);
        ASSERT_EQ(second.LoadRequests("morvi/rewarded"), 1);
    }

    Strings paid;
    // Taken while the fixture is built, on the thread that runs the test, so it is the thread
    // rewards are compared with.
    std::thread::id mainThread = std::this_thread::get_id();
};

TEST_F(AdsFullScreen, InterstitialThatFailsToShowFallsBackToTheSecondNetworkAndBack) {
    network.Script("unit/interstitial", FailsToShow());
    adsMediationAdmob& f = StartedFacade();
    f.LoadInterstitialAd();
    Run(1.0);
    EXPECT_TRUE(f.IsInterstitialAdReady());
    // The status trails readiness: the ad can be shown already while the status still says
    // Loading. Use IsInterstitialAdReady, not the status, to decide on a show.
    EXPECT_EQ(adCallingData::iAdStatus, AdsLoadingStatus::Loading);

    f.ShowInterstitialAd();
    Run(1.0);
    EXPECT_TRUE(RecordedInOrder("Ostrel_iAd_WillDisplay_H_Ecpm", "Ostrel_iAd_NoInventery_H_Ecpm"));
    // Shares its first event with the check above, so the two pairs together fix the order of
    // three events.
    EXPECT_TRUE(RecordedInOrder("Ostrel_iAd_NoInventery_H_Ecpm", "Load_Morvi_Int"));
    EXPECT_TRUE(adsMediationAdmob::MorviAds);
    EXPECT_FALSE(adsMediationAdmob::Interstitial_HighEcpm);
    EXPECT_EQ(second.LoadRequests("morvi/interstitial"), 1);
    EXPECT_TRUE(log.Contains("Enter1"));
    // This Loaded comes from the second network, whose load was started by the failed show.
    EXPECT_EQ(adCallingData::iAdStatus, AdsLoadingStatus::Loaded);

    // The same call now goes to the second network, because MorviAds is set. Once that ad
    // completes, the flags swap back and the slot is empty.
    f.ShowInterstitialAd();
    EXPECT_TRUE(Recorded("morvi_interstitial_loaded"));
    ASSERT_TRUE(second.OnScreen().has_value());
    Run(6.0);
    EXPECT_TRUE(log.Contains("Ad_completed"));
    EXPECT_TRUE(adsMediationAdmob::Interstitial_HighEcpm);
    EXPECT_FALSE(adsMediationAdmob::MorviAds);
    EXPECT_EQ(adCallingData::iAdStatus, AdsLoadingStatus::NotLoaded);

    f.LoadInterstitialAd();
    // Two requests, the first load and this one, prove that loading really returned to the primary
    // network.
    EXPECT_EQ(network.LoadRequests("unit/interstitial"), 2);
    EXPECT_EQ(EventCount("Ostrel_iAd_LoadRequest_H_Ecpm"), 2);
}

TEST_F(AdsFullScreen, InterstitialShownReportsEveryStepAndIsDestroyedAtClose) {
    adsMediationAdmob& f = StartedFacade();
    f.LoadInterstitialAd();
    Run(1.0);
    const auto ad = f.Interstitial_High_Ecpm();
    ASSERT_NE(ad, nullptr);
    EXPECT_TRUE(Recorded("Interstitial ad loaded with response : " + ad->ResponseDescription()));
    f.ShowInterstitialAd();
    // Half a second in, the ad is still on screen, and only now does the status read Loaded; the
    // close puts it back to NotLoaded.
    Run(0.5);
    EXPECT_EQ(adCallingData::iAdStatus, AdsLoadingStatus::Loaded);
    EXPECT_EQ(adsMediationAdmob::Int_Morvi.Count(), 0u);
    Run(6.0);
    for (const char* name :
         {"Interstitial ad full screen content opened.", "Ostrel_iAd_Displayed_H_Ecpm",
          "Interstitial ad recorded an impression.", "Ostrel_iAd_Loaded_H_Ecpm",
          "Interstitial ad paid 1500 USD.", "Interstitial ad full screen content closed.",
          "Ostrel_iAd_Closed_H_Ecpm"}) {
        EXPECT_TRUE(Recorded(name)) << name;
    }
    EXPECT_EQ(adCallingData::iAdStatus, AdsLoadingStatus::NotLoaded);
    EXPECT_FALSE(f.IsInterstitialAdReady());
    // The slot still points at the destroyed ad, so a pointer that is not null does not mean an ad
    // is ready.
    EXPECT_EQ(f.Interstitial_High_Ecpm(), ad);  // kept after it is destroyed
    // An interstitial is not reloaded at its close, unlike the rewarded formats, whose tests
    // expect a second request.
    EXPECT_EQ(network.LoadRequests("unit/interstitial"), 1);
}

TEST_F(AdsFullScreen, RewardedVideoPaysWhenItOpensEvenIfClosedAtOnce) {
    adsMediationAdmob& f = StartedFacade();
    ASSERT_TRUE(f.IsRewardedAdReady());
    f.ShowRewardedVideo(Reward("video"));
    EXPECT_TRUE(RecordedInOrder("Ostrel_rAd_ShowCall_H_Ecpm", "Ostrel_rAd_WillDisplay_H_Ecpm"));
    Run(0.3);
    // Paid 0.3 s after the show, before the ad could be watched. Closing it then neither takes the
    // reward back nor pays it again, and the network's own reward line stays absent.
    EXPECT_EQ(paid, Strings{"video"});
    network.CloseShownAd();
    Run(1.0);
    EXPECT_EQ(paid, Strings{"video"});
    EXPECT_FALSE(log.Contains("Rewarded ad granted a reward: 10 coins"));
    EXPECT_TRUE(RecordedInOrder("Ostrel_rAd_Displayed_H_Ecpm", "Ostrel_rAd_Closed_H_Ecpm"));
    EXPECT_TRUE(log.Contains("Ostrel Admob:rad:Closed_H_Ecpm"));
    EXPECT_EQ(network.LoadRequests("unit/rewarded"), 2);
}

TEST_F(AdsFullScreen, RewardedVideoWatchedToTheEndLogsTheEarnedRewardAndStillPaysOnce) {
    adsMediationAdmob& f = StartedFacade();
    f.ShowRewardedVideo(Reward("video"));
    // Outlasts the 5 s an ad stays up, so the network grants its reward too. That grant is only
    // logged; the single payment is the one made at opening.
    Run(6.0);
    EXPECT_EQ(paid, Strings{"video"});
    EXPECT_TRUE(log.Contains("Rewarded ad granted a reward: 10 coins"));
}

TEST_F(AdsFullScreen, RewardedInterstitialPaysAtCloseAndReloadsRightAfter) {
    adsMediationAdmob& f = StartedFacade();
    ASSERT_TRUE(f.IsRewardedInterstitialAdReady());
    f.ShowRewardedInterstitialAd(Reward("interstitial"));
    Run(0.3);
    // The opposite of the rewarded video: nothing is paid at opening, and the payment comes with
    // the close. The status already reads NotLoaded while the ad is on screen.
    EXPECT_TRUE(paid.empty());
    EXPECT_EQ(adCallingData::riAdStatus, AdsLoadingStatus::NotLoaded);
    EXPECT_TRUE(Recorded("Ostrel_riAd_Displayed_H_Ecpm"));
    Run(6.0);
    EXPECT_EQ(paid, Strings{"interstitial"});
    EXPECT_TRUE(RecordedInOrder("Ostrel_riAd_Closed_H_Ecpm", "Ostrel_riAd_LoadRequest_H_Ecpm"));
    // One request from start-up and one from the reload after the close.
    EXPECT_EQ(EventCount("Ostrel_riAd_LoadRequest_H_Ecpm"), 2);
    EXPECT_EQ(network.LoadRequests("unit/rewarded-interstitial"), 2);
}

TEST_F(AdsFullScreen, LaterRewardedRequestReplacesThePendingReward) {
    adsMediationAdmob& f = StartedFacade();
    f.ShowRewardedAdsBoth(Reward("first"));
    // Both requests come before any frame runs, so the second reward takes the pending place
    // before the first is paid, and "first" is lost.
    f.ShowRewardedAdsBoth(Reward("second"));
    Run(6.0);
    EXPECT_EQ(paid, Strings{"second"});
}

TEST_F(AdsFullScreen, ShowsWithNothingLoadedOnlyReportTheRequest) {
    adsMediationAdmob& f = CreateFacade();
    // No frame has run yet, so nothing is loaded. The requests are not kept for later either: a
    // second of game time brings no show and no payment.
    f.ShowRewardedVideo(Reward("video"));
    f.ShowRewardedInterstitialAd(Reward("interstitial"));
    f.ShowInterstitialAd();
    Run(1.0);
    EXPECT_TRUE(Recorded("Ostrel_rAd_ShowCall_H_Ecpm"));
    EXPECT_TRUE(Recorded("Ostrel_riAd_ShowCall_H_Ecpm"));
    EXPECT_FALSE(Recorded("Ostrel_rAd_WillDisplay_H_Ecpm"));
    EXPECT_FALSE(network.OnScreen().fullScreen.has_value());
    EXPECT_TRUE(paid.empty());
}

TEST_F(AdsFullScreen, LoadsWaitForStartUpAndTheNetwork) {
    adsMediationAdmob& f = CreateFacade();
    Frame();
    f.LoadInterstitialAd();  // the primary network has not reported ready yet
    EXPECT_EQ(network.LoadRequests("unit/interstitial"), 0);
    Run(2.0);
    engine.GetDevice().SetNetworkReachable(false);
    f.LoadInterstitialAd();
    // Still zero after two seconds, so the early request was dropped and not queued. The caller
    // has to ask again once the network is ready and reachable.
    EXPECT_EQ(network.LoadRequests("unit/interstitial"), 0);
    engine.GetDevice().SetNetworkReachable(true);
    f.LoadInterstitialAd();
    f.LoadInterstitialAd();  // already loading
    EXPECT_EQ(network.LoadRequests("unit/interstitial"), 1);
}

// A failed load no longer leaves the slot Loading for good: it is tried again after 2, 4,
// 8, 16, 32 and 64 s, and then left alone.
TEST_F(AdsFullScreen, FailedLoadIsRetriedWithGrowingDelaysSixTimes) {
    network.Script("unit/rewarded", NoFill());
    StartedFacade();
    EXPECT_TRUE(Recorded("Ostrel_rAd_LoadRequest_H_Ecpm"));
    EXPECT_TRUE(log.Contains("Rewarded ad failed to load an ad with error : No fill."));
    EXPECT_EQ(adCallingData::rAdStatus, AdsLoadingStatus::NotLoaded);
    // The delays add up to 2, 6, 14, 30, 62 and 126 s after the first failure, plus the time the
    // loads take. With that failure between 1 and 2 s, the first retry falls between 3.0 and 4.0
    // and the sixth before 130. One load and six retries make 7, and the count at 400 s shows that
    // no more follow.
    const struct {
        double until;
        int requests;
    } checkpoints[] = {{3.0, 1}, {4.0, 2}, {9.0, 3}, {17.0, 4}, {130.0, 7}, {400.0, 7}};
    // The game time at which StartedFacade is taken to return; each Run then covers only the gap
    // to the next checkpoint.
    double now = 2.0;
    for (const auto& checkpoint : checkpoints) {
        Run(checkpoint.until - now);
        now = checkpoint.until;
        EXPECT_EQ(network.LoadRequests("unit/rewarded"), checkpoint.requests) << now;
    }
    // A load that fails, however often, does not turn the slot to the second network.
    EXPECT_EQ(adsMediationAdmob::RewardVideo_Morvi.Count(), 0u);
}

TEST_F(AdsFullScreen, RetriesCountAfreshAfterALoadSucceeds) {
    network.Script("unit/rewarded", NoFill());
    adsMediationAdmob& f = StartedFacade();
    network.Script("unit/rewarded", UnitScript{});
    Run(3.0);  // the first retry fills
    ASSERT_TRUE(f.IsRewardedAdReady());
    // Set while an ad is already loaded, so the show still works and only the reload after it
    // fails.
    network.Script("unit/rewarded", NoFill());
    f.ShowRewardedVideo(Reward("video"));
    Run(400.0);  // the reload after the close fails, and is retried six times again
    // The failed first load, the retry that fills, the reload after the close and its six retries:
    // 1 + 1 + 1 + 6 = 9. Had the count carried on from the first retry, only five retries would be
    // left and the total would be 8.
    EXPECT_EQ(network.LoadRequests("unit/rewarded"), 9);
}

TEST_F(AdsFullScreen, FailedInterstitialLoadIsReportedAndRetried) {
    network.Script("unit/interstitial", NoFill());
    adsMediationAdmob& f = StartedFacade();
    f.LoadInterstitialAd();
    Run(1.0);
    EXPECT_TRUE(Recorded("Interstitial ad failed to load an ad with error : No fill."));
    EXPECT_EQ(adCallingData::iAdStatus, AdsLoadingStatus::NotLoaded);
    // Covers the first retry, 2 s after the failure, but not the second, which waits 4 s more.
    Run(2.0);
    EXPECT_EQ(network.LoadRequests("unit/interstitial"), 2);
}

TEST_F(AdsFullScreen, EmptyLoadCompletionIsReported) {
    UnitScript empty;
    // The load ends with neither an ad nor an error. The slot must leave Loading here too, or it
    // would look busy for good.
    empty.emptyCompletion = true;
    network.Script("unit/rewarded-interstitial", empty);
    StartedFacade();
    EXPECT_TRUE(log.Contains(
        "Unexpected error: Rewarded interstitial load event fired with null ad and null error."));
    EXPECT_EQ(adCallingData::riAdStatus, AdsLoadingStatus::NotLoaded);
}

TEST_F(AdsFullScreen, SecondNetworkRewardedVideoPaysOnlyWhenCompleted) {
    struct Case {
        second_network::CompletionState completion;
        Strings paid;
    };
    network.Script("unit/rewarded", FailsToShow());
    adsMediationAdmob& f = StartedFacade();
    MoveRewardedVideoToTheSecondNetwork(f);
    // The order matters: paid is not cleared between cases, so the two that pay nothing come
    // before the one that pays.
    const Case cases[] = {{second_network::CompletionState::Skipped, {}},
                          {second_network::CompletionState::Undetermined, {}},
                          {second_network::CompletionState::Completed, {"second"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.completion));
        second_network::PlacementScript script;
        script.completion = c.completion;
        second.Script("morvi/rewarded", script);
        // Remembered because an unfinished show must leave the status as it was, whatever that is.
        const AdsLoadingStatus status = adCallingData::rAdStatus;
        f.ShowRewardedVideo(Reward("second"));
        Run(6.0);
        EXPECT_EQ(paid, c.paid);
        if (c.paid.empty()) {
            EXPECT_EQ(adCallingData::rAdStatus, status);
            EXPECT_TRUE(adsMediationAdmob::MorviRewarded);
            second.Load("morvi/rewarded");  // the show used the placement up
            Run(1.0);
        }
    }
    EXPECT_TRUE(log.Contains("Morvi Ads Rewarded Ad Completed"));
    // The completed show reloads the placement, which puts the video back on that network.
    EXPECT_TRUE(adsMediationAdmob::MorviRewarded);
    EXPECT_EQ(adCallingData::rAdStatus, AdsLoadingStatus::Loaded);
}

// A failed load at the second network reports NoInventory, not Loaded; the slot stays on
// that network.
TEST_F(AdsFullScreen, SecondNetworkLoadFailureReportsNoInventory) {
    network.Script("unit/interstitial", FailsToShow());
    second_network::PlacementScript noFill;
    noFill.fill = false;
    // Scripted before the failed show, since that show is what makes the facade request this
    // placement.
    second.Script("morvi/interstitial", noFill);
    adsMediationAdmob& f = StartedFacade();
    f.LoadInterstitialAd();
    Run(1.0);
    f.ShowInterstitialAd();
    Run(2.0);
    EXPECT_TRUE(
        log.Contains("Error loading Ad Unit: morvi/interstitial - NO_FILL - No fill for "
                     "this placement."));
    EXPECT_EQ(adCallingData::iAdStatus, AdsLoadingStatus::NoInventory);
    EXPECT_TRUE(adsMediationAdmob::MorviAds);
}

TEST_F(AdsFullScreen, SecondNetworkShowFailureReturnsToThePrimary) {
    network.Script("unit/rewarded", FailsToShow());
    adsMediationAdmob& f = StartedFacade();
    MoveRewardedVideoToTheSecondNetwork(f);
    second_network::PlacementScript fails;
    fails.failToShow = true;
    // Set only after the placement has loaded with its default script, so the failure comes at the
    // show and not at the load.
    second.Script("morvi/rewarded", fails);
    f.ShowRewardedVideo(Reward("second"));
    Run(1.0);
    EXPECT_TRUE(
        log.Contains("Error showing Ad Unit morvi/rewarded: PLAYER_FAILED - The "
                     "placement could not be played."));
    EXPECT_TRUE(adsMediationAdmob::RewardVideo_High_Ecpm);
    // Neither "primary" nor "second" is paid: a show that fails on either network gives no reward.
    EXPECT_TRUE(paid.empty());
}

// The next ad arrives while the last one is still on screen (the stand-in keeps a shown ad
// up for 5 s; the reload asks 4 s in): the close of the one shown leaves the new one loaded
// with its status, and the next request shows it.
TEST_F(AdsFullScreen, InterstitialLoadedDuringAShowIsShownAtTheNextRequest) {
    adsMediationAdmob& f = StartedFacade();
    // The shared check takes the slot as callables for load, show, readiness and current ad, plus
    // its status, so the same steps serve both formats.
    ExpectAdLoadedDuringAShowToStay(
        [&] { f.LoadInterstitialAd(); }, [&] { f.ShowInterstitialAd(); },
        [&] { return f.IsInterstitialAdReady(); }, [&] { return f.Interstitial_High_Ecpm(); },
        adCallingData::iAdStatus);
}

TEST_F(AdsFullScreen, RewardedVideoLoadedDuringAShowIsShownAtTheNextRequest) {
    adsMediationAdmob& f = StartedFacade();
    ExpectAdLoadedDuringAShowToStay([&] { f.LoadRewardedVideo(); },
                                    [&] { f.ShowRewardedVideo(Reward("video")); },
                                    [&] { return f.IsRewardedAdReady(); },
                                    [&] { return f.rewardBasedVideo(); }, adCallingData::rAdStatus);
    // Two shows, each paying once when it opens; the ad loaded in between does not disturb the
    // first payment.
    EXPECT_EQ(paid, (Strings{"video", "video"}));
}

}  // namespace
