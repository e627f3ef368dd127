/*
 * Checks the app-open ad, the delayed interstitial reload and the small scene behaviours that call
 * the ad facade. The first two groups run the real classes on a scripted ad network, while the
 * third puts a recording facade in the scene and compares the names of the calls it received. Game
 * time moves when a test steps frames, and the wall clock that ages an app-open ad is set by hand.
 * The scene behaviours meet in one stored preference: showing an ad marks an interstitial as
 * asked, and the reload behaviour sees that mark, counts game seconds, requests a load and
 * overwrites the mark.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/AdsFixture.h"
#include "ads/LoadAds.h"
#include "ads/RecordingFacade.h"
#include "ads/appOpenManager.h"
#include "ads/bannerInter.h"
#include "ads/showAD.h"
#include "platform/engine/timing/WallClock.h"

namespace {

using Strings = std::vector<std::string>;
using engine::DateTime;

// ---- the app-open ad, on the network stand-in

class AdsAppOpen : public AdsFixture {
  protected:
    // The raw pointer is taken before the move because the engine owns the clock afterwards. It
    // stays usable for as long as the engine keeps that clock, and no test here installs another
    // one.
    AdsAppOpen() {
        auto manual = std::make_unique<engine::ManualWallClock>(At(10, 0));
        clock = manual.get();
        engine.SetClock(std::move(manual));
    }

    // The date is fixed so that cases differ just in hour and minute, and an ad's age is the plain
    // difference of two times on one day. The result is dereferenced unchecked, so callers must
    // pass a real time of day.
    static DateTime At(int hour, int minute) {
        return *DateTime::FromParts(2026, 12, 24, hour, minute, 0, 0, DateTime::Kind::Local);
    }

    // The fields are filled in while the batch is still open, because the manager's start-up has
    // to find its unit id and test switch already set. The engine owns the manager; callers get a
    // reference.
    appOpenManager& CreateManager(bool testAds = false) {
        engine::Engine::Batch batch(engine);
        auto& created = engine.CreateObject("AppOpen").AddBehaviour<appOpenManager>();
        created.TestAds = testAds;
        created.Admob_App_Open = "unit/app-open";
        return created;
    }

    engine::ManualWallClock* clock = nullptr;
};

// The test id is written over the configured one in the public field itself. Zero requests for the
// configured unit show that the swap comes before the first load.
TEST_F(AdsAppOpen, TestAdsUseThePublishedTestUnit) {
    appOpenManager& manager = CreateManager(true);
    Run(1.0);
    EXPECT_EQ(manager.Admob_App_Open, appOpenManager::kTestUnit);
    EXPECT_EQ(network.LoadRequests(appOpenManager::kTestUnit), 1);
    EXPECT_EQ(network.LoadRequests("unit/app-open"), 0);
    EXPECT_TRUE(log.Contains("App open ad loaded"));
}

// The limit itself is outside the window: at 13:59 the ad is 3 h 59 min old and still available,
// at 14:00 it is exactly four hours old and is not. This works because stepping frames leaves the
// manual clock at 10:00 during the load.
TEST_F(AdsAppOpen, AdIsAvailableForFourHoursByTheUtcClock) {
    appOpenManager& manager = CreateManager();
    Run(1.0);  // loaded at 10:00 UTC
    const struct {
        int hour, minute;
        bool available;
    } cases[] = {{13, 59, true}, {14, 0, false}, {18, 0, false}};
    for (const auto& c : cases) {
        clock->SetLocalNow(At(c.hour, c.minute));
        EXPECT_EQ(manager.IsAdAvailable(), c.available) << c.hour << ":" << c.minute;
    }
    // The clock still stands at 18:00 from the last case, so this call meets an expired ad. The
    // "show" line is written all the same, which means it records the attempt and is no proof that
    // an ad appeared.
    manager.ShowAdIfAvailable();
    Run(1.0);
    EXPECT_FALSE(network.OnScreen().fullScreen.has_value());
    EXPECT_EQ(log.Count("show"), 1);
}

TEST_F(AdsAppOpen, ShownOnceWhileOnScreenThenReloadedAfterTheClose) {
    appOpenManager& manager = CreateManager();
    Run(1.0);
    manager.ShowAdIfAvailable();
    Run(0.3);
    EXPECT_TRUE(manager.isShowingAd);
    EXPECT_TRUE(log.Contains("Displayed app open ad"));
    EXPECT_TRUE(log.Contains("Recorded ad impression"));
    manager.showAppOpen();
    Run(0.3);
    EXPECT_EQ(network.LoadRequests("unit/app-open"), 1);  // the second call showed nothing

    network.CloseShownAd();
    // One tenth of a second is long enough for the close to arrive and the next request to go out,
    // but too short for the new ad to load. That is why the ad is unavailable here and available
    // one second later.
    Run(0.1);
    EXPECT_TRUE(log.Contains("Closed app open ad"));
    EXPECT_FALSE(manager.isShowingAd);
    EXPECT_FALSE(manager.IsAdAvailable());
    EXPECT_EQ(network.LoadRequests("unit/app-open"), 2);
    Run(1.0);
    EXPECT_TRUE(manager.IsAdAvailable());
}

// The script has to be in place before the manager exists, since its start-up sends the request.
// Two minutes of frames then give a retry ample time to show up as a second request.
TEST_F(AdsAppOpen, LoadErrorIsIgnoredAndNotRetried) {
    adnetwork::UnitScript noFill;
    noFill.fill = false;
    network.Script("unit/app-open", noFill);
    appOpenManager& manager = CreateManager();
    Run(120.0);
    EXPECT_EQ(network.LoadRequests("unit/app-open"), 1);
    EXPECT_FALSE(log.Contains("App open ad loaded"));
    EXPECT_FALSE(manager.IsAdAvailable());
}

// Both managers carry the same unit id, so a single request proves that the second one loaded
// nothing of its own.
TEST_F(AdsAppOpen, OnlyTheFirstInstanceIsKept) {
    appOpenManager& first = CreateManager();
    CreateManager();
    Run(1.0);
    EXPECT_EQ(appOpenManager::instance.Get(), &first);
    EXPECT_EQ(network.LoadRequests("unit/app-open"), 1);
    EXPECT_TRUE(first.Object().IsKeptAcrossLoads());
}

// A pause followed by a resume stands for leaving the app and coming back. While the rewarded
// video is up, the return must not even log an attempt, or two full-screen ads would compete.
TEST_F(AdsAppOpen, ReturnToTheForegroundShowsTheAdUnlessAnotherFullScreenAdIsUp) {
    adsMediationAdmob& f = StartedFacade();
    CreateManager();
    Run(1.0);
    f.ShowRewardedVideo([] {});
    Run(0.2);
    engine.PauseApplication(true);
    engine.PauseApplication(false);
    EXPECT_EQ(log.Count("show"), 0);
    // Six seconds let the rewarded video finish by itself, so the next return finds the screen
    // free. No frame is stepped before the checks below, so the app-open ad has to be on screen as
    // soon as the resume returns.
    Run(6.0);
    engine.PauseApplication(true);
    engine.PauseApplication(false);
    EXPECT_EQ(log.Count("show"), 1);
    ASSERT_TRUE(network.OnScreen().fullScreen.has_value());
    EXPECT_EQ(network.OnScreen().fullScreen->kind, adnetwork::AdKind::AppOpen);
}

// The close belongs to the older ad and must not clear the newer one that has taken its place in
// the manager. The saved first ad proves that the field really changed during the show; without
// that, the availability check after the close would say nothing.
TEST_F(AdsAppOpen, AdLoadedDuringAShowStaysHeldAfterThatClose) {
    appOpenManager& manager = CreateManager();
    Run(1.0);
    const auto first = manager.ad;
    manager.ShowAdIfAvailable();
    Run(0.3);
    manager.LoadAd();
    Run(1.0);
    ASSERT_NE(manager.ad, first);
    network.CloseShownAd();
    Run(0.1);
    EXPECT_TRUE(manager.IsAdAvailable());
    engine.PauseApplication(true);
    engine.PauseApplication(false);
    Run(0.2);
    ASSERT_TRUE(network.OnScreen().fullScreen.has_value());
    EXPECT_EQ(network.OnScreen().fullScreen->kind, adnetwork::AdKind::AppOpen);
}

// ---- the interstitial reload, end to end on the live facade

class AdsReload : public AdsFixture {};

// The two checks bracket the delay: nothing at 3.9 s, one request at 4.1 s. The preference then
// holds a different value, so ten more seconds bring no second request.
TEST_F(AdsReload, AskedInterstitialIsReloadedFourGameSecondsLater) {
    StartedFacade();
    engine.CreateObject("Reload").AddBehaviour<LoadAds>();
    engine.Prefs().WriteInt(LoadAds::kShowIntKey, LoadAds::kInterstitialAsked);
    Run(3.9);
    EXPECT_EQ(network.LoadRequests("unit/interstitial"), 0);
    Run(0.2);
    EXPECT_EQ(network.LoadRequests("unit/interstitial"), 1);
    EXPECT_EQ(engine.Prefs().ReadInt(LoadAds::kShowIntKey), LoadAds::kReloadRequested);
    Run(10.0);
    EXPECT_EQ(network.LoadRequests("unit/interstitial"), 1);
}

// ---- the scene triggers, on a recording facade

class AdsSceneTriggers : public ::testing::Test {
  protected:
    // The small tolerance absorbs rounding. Ten additions of 0.1 give slightly less than 1.0, so
    // without it Run(1.0) would step an eleventh frame.
    void Run(double seconds) {
        for (double t = 0.0; t < seconds - 1e-9; t += 0.1) {
            engine.StepFrame(0.1);
        }
    }
    int ShowInt() { return engine.Prefs().ReadInt(LoadAds::kShowIntKey); }

    // The engine must be declared first because the facade is created from it, and the log capture
    // comes before the facade so that it is already listening at that point.
    engine::Engine engine;
    engine::LogCapture log;
    RecordingFacade& facade = engine.CreateObject("AdsManager").AddBehaviour<RecordingFacade>();
};

// The delay counts scaled time. Ten seconds of frames at scale 0 add nothing, and the full four
// seconds are still needed afterwards.
TEST_F(AdsSceneTriggers, ReloadWaitsWhileTimeStandsStill) {
    engine.CreateObject("Reload").AddBehaviour<LoadAds>();
    engine.Prefs().WriteInt(LoadAds::kShowIntKey, LoadAds::kInterstitialAsked);
    engine.TimeScale(0.0f);
    Run(10.0);
    EXPECT_EQ(facade.Count("LoadInterstitialAd"), 0);
    engine.TimeScale(1.0f);
    Run(4.1);
    EXPECT_EQ(facade.Count("LoadInterstitialAd"), 1);
}

// The second trigger starts one second ahead. Run(3.05) steps 31 frames, or 3.1 s, so it passes
// four seconds while the first stands near three. Its request changes the shared preference, which
// stops the first where it is; the 0.11 tolerance allows for one frame more or less.
TEST_F(AdsSceneTriggers, TwoReloadTriggersBothCountAndOnlyOneRequests) {
    LoadAds& first = engine.CreateObject("Reload").AddBehaviour<LoadAds>();
    LoadAds& second = engine.CreateObject("Reload").AddBehaviour<LoadAds>();
    second.count = 1.0f;
    engine.Prefs().WriteInt(LoadAds::kShowIntKey, LoadAds::kInterstitialAsked);
    Run(3.05);
    EXPECT_EQ(facade.Count("LoadInterstitialAd"), 1);
    EXPECT_EQ(second.count, 0.0f);
    EXPECT_NEAR(first.count, 3.0f, 0.11f);
}

TEST_F(AdsSceneTriggers, BannerTriggerShowsTheMediumBannerAndAsksForTheNextInterstitial) {
    for (const bool showInter : {false, true}) {
        SCOPED_TRACE(showInter ? "with interstitial" : "banner only");
        facade.calls.clear();
        engine.Prefs().WriteInt(LoadAds::kShowIntKey, 0);
        engine::SceneObject& object = engine.CreateObject("Panel");
        // The object is off while the field is set, because the trigger acts as soon as it is
        // switched on. Calls and preference are cleared on both passes so that the second cannot
        // succeed on what the first left behind.
        object.SetSwitchedOn(false);
        bannerInter& trigger = object.AddBehaviour<bannerInter>();
        trigger.showInter = showInter;
        object.SetSwitchedOn(true);
        Strings expected{"ShowMediumBanner(BottomLeft)"};
        if (showInter) {
            expected.emplace_back("ShowInterstitialAd");
        }
        EXPECT_EQ(facade.calls, expected);
        // The mark is set even on the pass that shows no interstitial, so a banner alone is enough
        // to start the reload delay.
        EXPECT_EQ(ShowInt(), LoadAds::kInterstitialAsked);
        trigger.offBanner();
        EXPECT_EQ(facade.calls.back(), "HideMediumBannerEvent");
    }
}

// One button can make several calls: showBanner asks for both small banners, which is why five
// presses give six entries. The prize stays off until PayOut runs the reward that showReward left
// pending.
TEST_F(AdsSceneTriggers, ControlsCallTheFacadeAndTheRewardActivatesItsObject) {
    showAD& controls = engine.CreateObject("Controls").AddBehaviour<showAD>();
    engine::SceneObject& prize = engine.CreateObject("Prize");
    prize.SetSwitchedOn(false);
    controls.reward = prize;
    controls.showBanner();
    controls.loadInter();
    controls.showInt();
    controls.bigBanner();
    controls.showReward();
    EXPECT_EQ(facade.calls,
              (Strings{"Show_SmallBanner1", "Show_SmallBanner2", "LoadInterstitialAd",
                       "ShowInterstitialAd", "ShowMediumBanner(Center)", "ShowRewardedVideo"}));
    EXPECT_EQ(ShowInt(), LoadAds::kInterstitialAsked);
    EXPECT_TRUE(facade.PayOut());
    EXPECT_TRUE(prize.OwnActive());
}

// The reward runs twice with its reference unset, and the warning must appear once, so repeated
// presses do not flood the log.
TEST_F(AdsSceneTriggers, RewardWithoutItsObjectWritesOneErrorLine) {
    showAD& controls = engine.CreateObject("Controls").AddBehaviour<showAD>();
    controls.rewardDone();
    controls.rewardDone();
    EXPECT_EQ(
        log.Count("\"Controls\": scene reference \"reward\" is not set; what needs it is skipped"),
        1);
}

// With no facade to call, neither the panel nor the button marks an interstitial as asked, so the
// preference stays 0. The reload behaviour works from the preference alone: once the mark is
// written by hand, 50 frames of 0.1 s pass its four seconds and it moves the state on.
TEST(AdsSceneTriggersAlone, WithoutAFacadeNothingIsAskedButTheReloadStillResets) {
    engine::Engine engine;
    engine.CreateObject("Reload").AddBehaviour<LoadAds>();
    engine.CreateObject("Panel").AddBehaviour<bannerInter>();
    engine.CreateObject("Controls").AddBehaviour<showAD>().showInt();
    EXPECT_EQ(engine.Prefs().ReadInt(LoadAds::kShowIntKey), 0);
    engine.Prefs().WriteInt(LoadAds::kShowIntKey, LoadAds::kInterstitialAsked);
    for (int frame = 0; frame < 50; ++frame) {
        engine.StepFrame(0.1);
    }
    EXPECT_EQ(engine.Prefs().ReadInt(LoadAds::kShowIntKey), LoadAds::kReloadRequested);
}

}  // namespace
