/*
 * Checks the rewarded-ad logic shared by ad facades, using a facade that records calls instead of
 * showing ads. A request notes which show method was called, the ready flags decide whether
 * anything counts as shown, and the reward is kept as pending until the test calls PayOut. Rewards
 * add their names to a list, so the order and number of payments can be compared exactly. The last
 * tests cover the lookup that finds the facade in a scene.
 */
#include "ads/adCallingData.h"

#include "ads/AdFacade.h"
#include "ads/RecordingFacade.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/storage/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// The engine comes first because the object and the facade are created from it, and both
// references point to things it owns.
class AdsFacade : public ::testing::Test {
  protected:
    /// A reward that notes its name when paid.
    RewardUserDelegate Reward(std::string name) {
        // The name is copied into the reward because it is used at payout, long after the argument
        // is gone. The reward also writes to the fixture, so it must not be paid after the test
        // ends.
        return [this, name] { paid.push_back(name); };
    }

    engine::Engine engine;
    engine::SceneObject& facadeObject = engine.CreateObject("AdsManager");
    RecordingFacade& facade = facadeObject.AddBehaviour<RecordingFacade>();
    Strings paid;
};

// Both kinds are ready, so the order comes from the alternation alone: video, interstitial, video.
TEST_F(AdsFacade, RewardedRequestsAlternateBetweenVideoAndInterstitial) {
    facade.rewardedAdReady = true;
    facade.rewardedInterstitialAdReady = true;
    for (const char* name : {"first", "second", "third"}) {
        facade.ShowRewardedAdsBoth(Reward(name));
        EXPECT_TRUE(facade.PayOut());
    }
    EXPECT_EQ(facade.calls,
              (Strings{"ShowRewardedVideo", "ShowRewardedInterstitialAd", "ShowRewardedVideo"}));
    EXPECT_EQ(facade.shown, (Strings{"rewarded video", "rewarded interstitial", "rewarded video"}));
    EXPECT_EQ(paid, (Strings{"first", "second", "third"}));
}

// A turn whose kind has nothing loaded shows nothing and never falls back to the other kind;
// the next request still goes to the other kind.
TEST_F(AdsFacade, TurnWithNothingLoadedShowsNothingAndStillPassesTheTurn) {
    struct Case {
        bool videoReady;
        bool interstitialReady;
        Strings shown;
    };
    // Three requests give the turns video, interstitial, video. With just the video ready, turns
    // one and three show something; with just the interstitial ready, turn two does.
    const Case cases[] = {
        {true, false, {"rewarded video", "rewarded video"}},
        {false, true, {"rewarded interstitial"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.videoReady ? "no rewarded interstitial" : "no rewarded video");
        // A new facade per case makes the alternation begin with the video again, whatever the
        // previous case left.
        RecordingFacade& f = engine.CreateObject("AdsManager").AddBehaviour<RecordingFacade>();
        f.rewardedAdReady = c.videoReady;
        f.rewardedInterstitialAdReady = c.interstitialReady;
        for (int request = 0; request < 3; ++request) {
            f.ShowRewardedAdsBoth(Reward("reward"));
        }
        EXPECT_EQ(f.calls, (Strings{"ShowRewardedVideo", "ShowRewardedInterstitialAd",
                                    "ShowRewardedVideo"}));
        EXPECT_EQ(f.shown, c.shown);
        EXPECT_EQ(f.a, 1);
    }
}

// With a value beyond the two turns, a request calls neither show method, leaves no reward to pay
// and does not change the value, so later requests would be ignored as well.
TEST_F(AdsFacade, CursorOutsideTheAlternationAsksForNothing) {
    facade.rewardedAdReady = true;
    facade.rewardedInterstitialAdReady = true;
    facade.a = 2;
    facade.ShowRewardedAdsBoth(Reward("reward"));
    EXPECT_TRUE(facade.calls.empty());
    EXPECT_FALSE(facade.PayOut());
    EXPECT_EQ(facade.a, 2);
}

// There is one pending reward, not a queue: "coins" is dropped unpaid when "car" arrives. PayOut
// reports whether there was a reward to run.
TEST_F(AdsFacade, LaterRewardedRequestReplacesThePendingReward) {
    EXPECT_FALSE(facade.PayOut());  // nothing requested yet: nothing to pay
    facade.rewardedAdReady = true;
    facade.rewardedInterstitialAdReady = true;
    facade.ShowRewardedAdsBoth(Reward("coins"));
    facade.ShowRewardedAdsBoth(Reward("car"));
    EXPECT_TRUE(paid.empty());

    EXPECT_TRUE(facade.PayOut());
    EXPECT_EQ(paid, (Strings{"car"}));
    // The pending reward is kept after a payout.
    EXPECT_TRUE(facade.PayOut());
    EXPECT_EQ(paid, (Strings{"car", "car"}));
}

// A reward that starts another rewarded request replaces the pending reward while it runs.
TEST_F(AdsFacade, RewardMayAskForTheNextRewardedAd) {
    facade.ShowRewardedAdsBoth([this] {
        paid.push_back("spin");
        facade.ShowRewardedAdsBoth(Reward("second spin"));
    });
    EXPECT_TRUE(facade.PayOut());
    EXPECT_TRUE(facade.PayOut());
    EXPECT_EQ(paid, (Strings{"spin", "second spin"}));
}

TEST_F(AdsFacade, RewardVideoButtonLogsTheRewardAtPayout) {
    engine::LogCapture log;
    facade.ShowRewardVideo();
    EXPECT_EQ(facade.calls, (Strings{"ShowRewardedVideo"}));
    EXPECT_FALSE(log.Contains("RewardGiven"));

    EXPECT_TRUE(facade.PayOut());
    EXPECT_EQ(log.Count("RewardGiven"), 1);
}

// The pending reward is shared between facades, so the survivor can pay what the removed one
// requested and PayOut returns true. The reward itself has to notice that its facade is gone and
// do nothing.
TEST_F(AdsFacade, RewardVideoPaidAfterItsFacadeIsGoneGivesNothing) {
    RecordingFacade& survivor =
        engine.CreateObject("NextAdsManager").AddBehaviour<RecordingFacade>();
    engine::LogCapture log;
    facade.ShowRewardVideo();
    facadeObject.Remove();
    // The frame completes the removal, so the payout below really meets a destroyed facade.
    engine.StepFrame(0.05);

    EXPECT_TRUE(survivor.PayOut());
    EXPECT_FALSE(log.Contains("RewardGiven"));
}

// A facade counts as live while its object is switched on and not marked for removal. Switching it
// back on makes the same facade available again, so a result should be looked up when needed and
// not kept.
TEST_F(AdsFacade, FindsTheLiveFacadeOnly) {
    EXPECT_EQ(FindAdFacade(engine), &facade);

    facadeObject.SetSwitchedOn(false);
    EXPECT_EQ(FindAdFacade(engine), nullptr);
    facadeObject.SetSwitchedOn(true);
    EXPECT_EQ(FindAdFacade(engine), &facade);

    facadeObject.Remove();
    EXPECT_EQ(FindAdFacade(engine), nullptr);  // already while the removal waits for frame end
    engine.StepFrame(0.05);
    EXPECT_EQ(FindAdFacade(engine), nullptr);
}

TEST(AdsFacadeLookup, FindsNothingInASceneWithoutAFacade) {
    engine::Engine engine;
    engine.CreateObject("Canvas");
    EXPECT_EQ(FindAdFacade(engine), nullptr);
}

}  // namespace
