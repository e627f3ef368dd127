/*
 * Checks how the live ad facade starts: which set of ids it picks, what it does to the device and
 * the scene, and which loads follow from the adapters the network reports. Part of the facade's
 * state is static and outlives an engine, so the tests that loop over cases reset it and build a
 * fresh engine on each pass. The other tests use the fixture's engine and scripted networks. What
 * happened is read from three places: recorded events, log lines and request counts per ad unit.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdFacade.h"
#include "ads/AdsFixture.h"

namespace {

using adnetwork::AdapterState;
using Strings = std::vector<std::string>;

class AdsStartup : public AdsFixture {};

// The three id sets carry different game ids, so the result tells which one was used: "test-game"
// in test mode, "game-42" from the Android set otherwise. "never" sits in the set that must not be
// picked in either mode. The second network has to receive the same id and mode as the facade.
TEST(AdsStartupSets, TestModePicksTheTestSetForBothNetworks) {
    for (const bool testMode : {true, false}) {
        SCOPED_TRACE(testMode ? "test mode" : "production");
        adsMediationAdmob::ResetClassState();
        engine::Engine local;
        auto& object = local.CreateObject("AdsManager");
        // Start-up reads the ids, so the object stays off until every field is filled and is then
        // switched on.
        object.SetSwitchedOn(false);
        auto& f = object.AddBehaviour<adsMediationAdmob>();
        f.EnableTestModeAds = testMode;
        f.TestAdmob_ID.MorviId = "test-game";
        f.AndroidAdmob_ID = AdsFixture::Units();
        f.IosAndroid_ID.MorviId = "never";
        object.SetSwitchedOn(true);
        local.StepFrame(AdsFixture::kFrame);
        EXPECT_EQ(f.ADMOB_ID.MorviId, testMode ? "test-game" : "game-42");
        EXPECT_EQ(local.Module<second_network::SecondNetwork>().GameId(), f.ADMOB_ID.MorviId);
        EXPECT_EQ(local.Module<second_network::SecondNetwork>().TestMode(), testMode);
    }
}

// The switch works against its name: with Logs true the diagnostic lines are muted, while events
// are still sent. The new scene opens after the first frame and the two seconds run there, so
// start-up has to finish on a facade that survived the change.
TEST_F(AdsStartup, CreationKeepsTheScreenOnAndTheFacadeAcrossLoadsAndCopiesTheLogSwitch) {
    engine.Scenes().Register("Next", [](engine::Engine& e) { e.CreateObject("Other"); });
    adsMediationAdmob& f = CreateFacade(true);
    Frame();
    EXPECT_EQ(engine.GetDevice().ScreenSleepTimeout(), engine::Device::kScreenAlwaysOn);
    EXPECT_TRUE(adsMediationAdmob::Logs);
    engine.OpenScene("Next");
    Run(2.0);
    EXPECT_EQ(FindAdFacade(engine), &f);
    // Silent diagnostic log, but the events still go out.
    EXPECT_TRUE(Recorded("OstrelInitialized"));
    EXPECT_FALSE(log.Contains("Ostrel OstrelInitialized"));
    EXPECT_FALSE(log.Contains("FirstSmallBanner_M_Ecpm"));
}

TEST_F(AdsStartup, ReadyAdapterStartsTheFirstBannersAndRewardedAdsInOrder) {
    StartedFacade();
    Strings startup;
    for (const std::string& name : events.Names()) {
        // Keeping just the first five names with this prefix leaves out the second network's
        // events and whatever follows the first loads, so the comparison is about start order
        // alone.
        if (name.starts_with("Ostrel") && startup.size() < 5) {
            startup.push_back(name);
        }
    }
    EXPECT_EQ(startup,
              (Strings{"OstrelInitializing", "OstrelInitialized", "Ostrel_MB_LoadRequest_M_Ecpm",
                       "Ostrel_riAd_LoadRequest_H_Ecpm", "Ostrel_rAd_LoadRequest_H_Ecpm"}));
    EXPECT_TRUE(log.Contains("FirstSmallBanner_M_Ecpm"));
    EXPECT_TRUE(log.Contains("SecondSmallBanner_M_Ecpm"));
    // The interstitial is not part of this start-up; it waits for a later request.
    EXPECT_EQ(network.LoadRequests("unit/interstitial"), 0);
    EXPECT_TRUE(adsMediationAdmob::isSmallBannerLoadedFirst);
    EXPECT_TRUE(adsMediationAdmob::isSmallBannerLoadedSecond);
    EXPECT_TRUE(adsMediationAdmob::isMediumBannerLoaded);
    EXPECT_EQ(adCallingData::riAdStatus, AdsLoadingStatus::Loading);
}

// Start-up loads follow from words found in the names of ready adapters, not from the number of
// adapters. One name holding both words gives one initialized event but two passes, and two
// matching adapters give two of each. Banners are requested again on the second pass, whereas the
// rewarded ad is requested once in total.
TEST(AdsStartupAdapters, AdaptersDecideWhatLoads) {
    struct Case {
        const char* name;
        std::vector<adnetwork::AdapterStatus> adapters;
        int initializedEvents;
        int bannerLoads;
        int rewardedLoads;
    };
    const Case cases[] = {
        {"two MobileAds adapters run the start-up loads twice",
         {{"first.MobileAds", AdapterState::Ready, ""},
          {"second.MobileAds", AdapterState::Ready, ""}},
         2,
         2,
         1},
        {"a name with both words runs them twice",
         {{"ExampleClass.MobileAds", AdapterState::Ready, ""}},
         1,
         2,
         1},
        {"an unknown ready adapter loads nothing",
         {{"other.Adapter", AdapterState::Ready, ""}},
         1,
         0,
         0},
        {"an adapter that is not ready is skipped",
         {{"late.MobileAds", AdapterState::NotReady, ""}},
         0,
         0,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        adsMediationAdmob::ResetClassState();
        engine::Engine local;
        analytics_service::EventCapture captured;
        auto& net = local.Module<adnetwork::AdNetwork>();
        net.SetAdapters(c.adapters);
        {
            // The inner scope closes the batch before the first frame, with the ids already
            // assigned.
            engine::Engine::Batch batch(local);
            local.CreateObject("AdsManager").AddBehaviour<adsMediationAdmob>().AndroidAdmob_ID =
                AdsFixture::Units();
        }
        for (int frame = 0; frame < 40; ++frame) {
            local.StepFrame(AdsFixture::kFrame);
            // Waiting for the network after each frame keeps the counts independent of how fast
            // its work finishes.
            net.WaitIdle();
        }
        const Strings names = captured.Names();
        EXPECT_EQ(std::count(names.begin(), names.end(), "OstrelInitialized"), c.initializedEvents);
        EXPECT_EQ(net.LoadRequests("unit/banner1-medium"), c.bannerLoads);
        EXPECT_EQ(net.LoadRequests("unit/rewarded"), c.rewardedLoads);
        // A second pass replaces each banner view: only one of each stays.
        EXPECT_LE(net.OnScreen().banners.size(), 3u);
    }
}

TEST_F(AdsStartup, SecondNetworkReportsItsStartUp) {
    StartedFacade();
    EXPECT_TRUE(Recorded("morvi_advertisement_initialized_done"));
    EXPECT_TRUE(log.Contains("Ostrel morvi_advertisement_initialized_done"));
}

TEST_F(AdsStartup, SecondNetworkFailingToStartWritesOneLineEvenWithLogsOff) {
    // The failure is scripted before the facade exists, because start-up is what contacts the
    // second network. Diagnostic lines are muted here, yet this one must still be written, and the
    // success event must be absent.
    second.ScriptStartup({true, second_network::StartError::BadGameId, "bad game id"});
    CreateFacade(true);
    Run(2.0);
    EXPECT_EQ(log.Count("morvi_advertisement_initialization_failed: BAD_GAME_ID - bad game id"), 1);
    EXPECT_FALSE(Recorded("morvi_advertisement_initialized_done"));
}

}  // namespace
