/*
 * Checks the second ad controller, which follows the same pattern as the live facade but has its
 * own ids, static state, event names and log texts. A typical test scripts the ad network, creates
 * the controller, runs two seconds for start-up and first loads, shows an ad and then runs past
 * its close. Scripts have to be set before the controller is created, because start-up already
 * sends requests. Results are read from events, log lines, request counts per unit and the
 * controller's static status fields. When its own ad fails to show, the controller turns to the
 * second network, and that path is covered too.
 */
#include "ads/second/AdmobController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdsFixture.h"
#include "ads/LoadingAds.h"
#include "ads/second/BrivexLogger.h"
#include "ads/second/Brivex_Events.h"
#include "ads/second/LoadingAds.h"

namespace {

using second::AdmobController;
using second::Brivex_Events;
using Strings = std::vector<std::string>;

class SecondFacade : public AdsFixture {
  protected:
    // The controller's statuses and flags are static, so they are cleared before each test of this
    // fixture; otherwise one test would start with the loads of another.
    SecondFacade() { AdmobController::ResetClassState(); }

    // No two placements share an id, so a request count or an id found later points to exactly one
    // slot.
    static second::ADMOB_AD_IDs Units() {
        second::ADMOB_AD_IDs ids;
        ids.Interstitial = "unit/interstitial";
        ids.StaticInterstitial = "unit/static";
        ids.RewardedVideo = "unit/rewarded";
        ids.RewardedInterstitial = "unit/rewarded-interstitial";
        ids.smallBanner1_Medium = "unit/banner1-medium";
        ids.smallBanner1_Low = "unit/banner1-low";
        ids.smallBanner2_Medium = "unit/banner2-medium";
        ids.smallBanner2_Low = "unit/banner2-low";
        ids.bigBanner_Medium = "unit/big-medium";
        ids.bigBanner_Low = "unit/big-low";
        ids.GameID = "game-7";
        ids.Morvi_Interstitial_ID = "morvi/interstitial";
        ids.Morvi_RewardedVideo = "morvi/rewarded";
        return ids;
    }

    // Debug lines are left on because many tests compare them. The switches and ids are set while
    // the batch is open, before start-up needs them.
    AdmobController& CreateController(bool checkTestADS = false) {
        engine::Engine::Batch batch(engine);
        auto& created = engine.CreateObject("AdmobController").AddBehaviour<AdmobController>();
        created.DisableDebugLogs = false;
        created.checkTestADS = checkTestADS;
        created.AndroidAdmob_ID = Units();
        return created;
    }

    // Two seconds cover start-up and the first loads; callers go straight on to check that an ad
    // is ready.
    AdmobController& StartedController() {
        AdmobController& c = CreateController();
        Run(2.0);
        return c;
    }

    RewardUserDelegate Reward() {
        return [this] { ++paid; };
    }

    int paid = 0;
};

// The key is set to 1 beforehand so that a reset can be seen, and the read falls back to -1 so
// that a stored 0 differs from a missing key.
TEST_F(SecondFacade, CreationResetsTheWheelKeyKeepsTheObjectAndTheScreenOn) {
    engine.Prefs().WriteInt("SpinWheel", 1);
    AdmobController& c = CreateController();
    Frame();
    EXPECT_EQ(engine.Prefs().ReadInt("SpinWheel", -1), 0);
    EXPECT_TRUE(c.Object().IsKeptAcrossLoads());
    EXPECT_EQ(engine.GetDevice().ScreenSleepTimeout(), engine::Device::kScreenAlwaysOn);
    EXPECT_EQ(c.adUnitIDs.Interstitial, "unit/interstitial");
}

// The test switch replaces part of the set. The static interstitial and the second network's
// placements keep their configured values, while that network gets the test game id and runs in
// test mode.
TEST_F(SecondFacade, TestAdsReplaceThePrimaryUnitsButNotTheStaticInterstitialOrPlacements) {
    AdmobController& c = CreateController(true);
    Run(1.0);
    EXPECT_EQ(c.adUnitIDs.Interstitial, "ca-app-pub-3940256099942544/1033173712");
    EXPECT_EQ(c.adUnitIDs.RewardedVideo, "ca-app-pub-3940256099942544/5224354917");
    EXPECT_EQ(c.adUnitIDs.RewardedInterstitial, "ca-app-pub-3940256099942544/5354046379");
    EXPECT_EQ(c.adUnitIDs.bigBanner_Low, "ca-app-pub-3940256099942544/6300978111");
    EXPECT_EQ(c.adUnitIDs.StaticInterstitial, "unit/static");
    EXPECT_EQ(c.adUnitIDs.Morvi_RewardedVideo, "morvi/rewarded");
    EXPECT_EQ(second.GameId(), AdmobController::kTestGameId);
    EXPECT_TRUE(second.TestMode());
}

TEST_F(SecondFacade, StartUpLoadsTheInterstitialsTooAndSpeaksItsOwnVocabulary) {
    // The adapter that is not ready must leave a log line and nothing more; the ready one next to
    // it starts the loads. One request per interstitial below shows that the loads ran once.
    network.SetAdapters({{"late.MobileAds", adnetwork::AdapterState::NotReady, "Starting"},
                         {"adnetwork.MobileAds", adnetwork::AdapterState::Ready, "Ready"}});
    StartedController();
    EXPECT_TRUE(log.Contains("Brivex-Adapter: Starting not ready.Name=late.MobileAds"));
    EXPECT_TRUE(RecordedInOrder("AdmobInitializing", "AdmobInitialized"));
    for (const char* name :
         {"Admob_MB_LoadRequest_M_Ecpm", "Admob_iAd_LoadRequest_H_Ecpm",
          "LoadStaticInterstitial_High_Ecpm", "Admob_riAd_LoadRequest_H_Ecpm",
          "Admob_rAd_LoadRequest_H_Ecpm", "Brivex-Morvi_Ads_initialization_complete"}) {
        EXPECT_TRUE(Recorded(name)) << name;
    }
    EXPECT_FALSE(Recorded("OstrelInitializing"));
    // Two kinds of line reach the log: "GR >> " repeats an event that was sent, and "Brivex-"
    // marks diagnostic text. The absence of the other facade's event above shows that the two
    // vocabularies do not mix.
    EXPECT_TRUE(log.Contains("GR >> AdmobInitializing"));
    EXPECT_TRUE(log.Contains("Brivex-FirstSmallBanner_M_Ecpm"));
    EXPECT_TRUE(log.Contains("Brivex-FirstSmallBanner_M_Loaded_Ecpm"));
    EXPECT_EQ(network.LoadRequests("unit/interstitial"), 1);
    EXPECT_EQ(network.LoadRequests("unit/static"), 1);
}

// The close asks for the next static interstitial twice: where it is delivered and again
// after the status reset, which lets the second request through as well.
TEST_F(SecondFacade, StaticInterstitialReportsItsOwnEventsAndAsksTwiceAtTheClose) {
    AdmobController& c = StartedController();
    ASSERT_TRUE(c.checkStaticInterstitialAD());
    c.ShowStaticInterstitialAd();
    // Six seconds are enough for the ad to be displayed and to close by itself.
    Run(6.0);
    EXPECT_TRUE(RecordedInOrder("Static_Interstitial_WillDisplay_High_Ecpm",
                                "Static_Interstitial_Displayed_High_Ecpm"));
    EXPECT_TRUE(Recorded("Static_Interstitial_Loaded_High_Ecpm"));
    EXPECT_TRUE(Recorded("Static_Interstitial_Closed_High_Ecpm"));
    // One request comes from start-up and two from the close, which makes three; the event count
    // has to agree.
    EXPECT_EQ(network.LoadRequests("unit/static"), 3);
    EXPECT_EQ(EventCount("LoadStaticInterstitial_High_Ecpm"), 3);
}

// The script lets the ad load but fails its display, so the failure arrives at show time. The
// controller then reports no inventory, sets its static flag for the second network and requests a
// placement there.
TEST_F(SecondFacade, StaticInterstitialThatFailsToShowTurnsToTheSecondNetwork) {
    adnetwork::UnitScript fails;
    fails.failToShow = true;
    network.Script("unit/static", fails);
    AdmobController& c = StartedController();
    c.ShowStaticInterstitialAd();
    Run(1.0);
    EXPECT_TRUE(Recorded("Static_Interstitial_NoInventory_High_Ecpm"));
    EXPECT_TRUE(Recorded("Brivex-Load_Morvi_Int"));
    EXPECT_TRUE(AdmobController::MorviAds);
    EXPECT_GE(second.LoadRequests("morvi/interstitial"), 1);
}

// The rewarded video pays once per shown ad, at its close, though the network also reports
// its revenue.
TEST_F(SecondFacade, RewardedVideoPaysOnceAtTheClose) {
    AdmobController& c = StartedController();
    ASSERT_TRUE(c.checkRewardedAD());
    c.showBothRewardedADs(Reward());
    Run(0.5);
    // Half a second in, the ad is still up: the log already speaks of giving the reward, but
    // nothing has been paid. The line must not be taken as proof of payment; the counter is what
    // proves it.
    EXPECT_TRUE(log.Contains("Brivex-give reward to user after watching rAd_H_Ecpm"));
    EXPECT_EQ(paid, 0);
    Run(6.0);
    EXPECT_EQ(paid, 1);
    EXPECT_TRUE(log.Contains("Brivex-Rewarded ad granted a reward: 10 coins"));
    EXPECT_TRUE(log.Contains("Brivex- Admob:rad:Closed_H_Ecpm"));
    EXPECT_TRUE(Recorded("Admob_rAd_Closed_H_Ecpm"));
    // The start-up load and the reload after the close make two.
    EXPECT_EQ(network.LoadRequests("unit/rewarded"), 2);
}

// The first request takes the video turn and pays once. The second takes the other turn: it
// records the show call but no display, pays nothing and leaves the loaded ad in place, so the
// counter stays at 1.
TEST_F(SecondFacade, SecondRewardedRequestReachesTheRewardedInterstitialAndShowsNothing) {
    AdmobController& c = StartedController();
    ASSERT_TRUE(c.checkRewardedInterstitialAD());
    c.showBothRewardedADs(Reward());
    Run(6.0);
    c.showBothRewardedADs(Reward());
    Run(6.0);
    EXPECT_TRUE(Recorded("Admob_riAd_ShowCall_H_Ecpm"));
    EXPECT_FALSE(Recorded("Admob_riAd_Displayed_H_Ecpm"));
    EXPECT_EQ(paid, 1);
    EXPECT_TRUE(c.checkRewardedInterstitialAD());
}

// The second small banner gets no fill at its medium unit, so the controller goes down one step
// and loads the low unit. The other banners are not scripted to fail and stay on medium.
TEST_F(SecondFacade, BannersClimbTheSameLadderWithTheirOwnTexts) {
    adnetwork::UnitScript noFill;
    noFill.fill = false;
    noFill.noFill = {3, "No fill."};
    network.Script("unit/banner2-medium", noFill);
    AdmobController& c = StartedController();
    int errorLines = 0;
    for (const auto& line : log.Sink().Lines()) {
        // Each match adds 1, and both level and text must fit. The total of one means that the
        // failure is reported as an error and reported once.
        errorLines += line.level == engine::LogLevel::Error &&
                      line.text == "Brivex-Banner view failed to load an ad with error : No fill.";
    }
    EXPECT_EQ(errorLines, 1);
    EXPECT_TRUE(log.Contains("Brivex-2ndSmallBanner_M_Failed_Ecpm"));
    EXPECT_TRUE(log.Contains("Brivex-SecondSmallBanner_L_Ecpm"));
    EXPECT_TRUE(log.Contains("Brivex-2ndSmallBanner_l_Loaded_Ecpm"));
    EXPECT_TRUE(c.checkBanner2_Ready());
    EXPECT_TRUE(AdmobController::secondBanner_Low_eCPM);

    // The flag checked above records which step was loaded, and showing follows it: the low view
    // becomes visible, not the medium one that failed.
    c.show_SmallBanner2();
    EXPECT_TRUE(log.Contains("Brivex-SecondBanner_Low_Ecpm_Show"));
    EXPECT_TRUE(c.smallBanner_2_Low->IsVisible());
    // The position type is the global one, shared with the other facade, hence the leading colons.
    c.show_Bigbanner(::AdPosition::BottomLeft);
    EXPECT_TRUE(Recorded("Admob_MB_ShowCall_M_Ecpm"));
    c.hide_BigBanner();
    EXPECT_TRUE(log.Contains("Brivex-Admob:mediumBanner:Hide_M_Ecpm"));
    EXPECT_FALSE(c.bigBanner_Medium->IsVisible());
}

// A second network that keeps failing is asked again with growing delays, not for ever.
TEST_F(SecondFacade, FailingSecondNetworkIsAskedAgainOnlyAFewTimes) {
    // Both networks are made to fail: the controller's ad loads but cannot be displayed, and the
    // second network has nothing to offer. The show call is thus what starts the chain of retries.
    adnetwork::UnitScript fails;
    fails.failToShow = true;
    network.Script("unit/interstitial", fails);
    second_network::PlacementScript noFill;
    noFill.fill = false;
    second.Script("morvi/interstitial", noFill);
    AdmobController& c = StartedController();
    c.ShowInterstitialAd();
    Run(2.0);
    EXPECT_EQ(AdmobController::iAdStatus, AdsLoadingStatus::NoInventory);
    EXPECT_TRUE(AdmobController::MorviAds);
    Run(400.0);
    // More than two requests prove that retrying happened, and the upper bound allows two ordinary
    // requests plus the retry limit. The 400 seconds leave room for the growing delays.
    const int asked = second.LoadRequests("morvi/interstitial");
    EXPECT_GT(asked, 2);
    EXPECT_LE(asked, 2 + LoadRetry::kMaxTries);
    // An unchanged count after another 400 seconds shows that the retries have ended and are not
    // merely far apart.
    Run(400.0);
    EXPECT_EQ(second.LoadRequests("morvi/interstitial"), asked);
}

TEST_F(SecondFacade, LoadingPanelOfItsOwnShowsTheInterstitialBehindIt) {
    AdmobController& c = StartedController();
    // No panel is assigned yet, so this call must report the missing reference, and do so once.
    c.ShowInt([] {}, true);
    EXPECT_EQ(log.Count("\"AdmobController\": scene reference \"Loading\" is not set; what needs "
                        "it is skipped"),
              1);

    engine::SceneObject& panel = engine.CreateObject("Loading");
    panel.SetSwitchedOn(false);
    // The panel is switched off while its handler is set and then handed to the controller, which
    // turns it on when an interstitial is asked for.
    panel.AddBehaviour<second::LoadingAds>().handler = c;
    c.Loading = panel;
    bool notified = false;
    // Two classes share this name, and each has a static callback. The unqualified one is the live
    // facade's; it is emptied first so that the check at the end can show this controller left it
    // alone.
    LoadingAds::Notify = nullptr;
    c.ShowInt([&notified] { notified = true; }, false);
    Run(0.25);
    EXPECT_TRUE(Recorded("Admob_iAd_WillDisplay_H_Ecpm"));
    // The ad is announced within the first quarter second, behind the panel. After the second
    // quarter the panel is off and the callback has run.
    Run(0.25);
    EXPECT_TRUE(notified);
    EXPECT_FALSE(panel.OwnActive());
    // The live panels keep a callback of their own.
    EXPECT_TRUE(second::LoadingAds::Notify);
    EXPECT_FALSE(LoadingAds::Notify);
    // The callback refers to a local variable of this test and is stored statically, so it has to
    // be cleared before the function returns.
    second::LoadingAds::Notify = nullptr;
}

// The numbers are the enum's underlying values, so inserting or reordering milestones would break
// these pairs. The low and high steps are sampled across the whole range to catch a shifted table.
TEST(SecondFacadeEvents, MilestonesTakeTheHeadWordAdmobInTheirOwnOrder) {
    const struct {
        int value;
        const char* name;
    } cases[] = {
        {0, "AdmobInitializing"},        {3, "Admob_riAd_ShowCall_L_Ecpm"},
        {4, "AdmobInitialized"},         {18, "Admob_iAd_LoadRequest_H_Ecpm"},
        {38, "Admob_iAd_Loaded_L_Ecpm"}, {39, "Admob_AB_LoadRequest_H_Ecpm"},
        {47, "Admob_AB_Loaded_H_Ecpm"},  {66, "Admob_MB_Displayed_M_Ecpm"},
        {91, "Admob_rAd_Loaded_L_Ecpm"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(second::BrivexEventName(static_cast<Brivex_Events>(c.value)), c.name) << c.value;
    }
    // Reward milestones have no event name; the lookup gives an empty result, which callers must
    // check before sending.
    for (const int reward : {14, 17, 46, 92, 93, 94}) {
        EXPECT_FALSE(second::BrivexEventName(static_cast<Brivex_Events>(reward))) << reward;
    }
}

TEST(SecondFacadeEvents, LevelEventsWriteGrLines) {
    engine::LogCapture log;
    analytics_service::EventCapture events;
    // The switch is static, so it is set here instead of relying on what an earlier test left.
    // False lets the lines through.
    AdmobController::Logs = false;
    second::BrivexLogger::MissionOrLevelFailEventLog("_Level", 3);
    second::BrivexLogger::LogSender(Brivex_Events::RewardedAdReward_H_ECPM);
    EXPECT_TRUE(log.Contains("GR >> LevelFail__Level_Level_Number_3"));
    // The log text and the event name differ: the line says "Level_Number_3", the event "Level_3".
    // The exact comparison also shows that the reward milestone sent no event.
    EXPECT_EQ(events.Names(), Strings{"LevelFail__Level_Level_3"});
}

// An ad loaded while the last one of its slot is on screen stays loaded after that close.
TEST_F(SecondFacade, InterstitialLoadedDuringAShowIsShownAtTheNextRequest) {
    AdmobController& c = StartedController();
    ExpectAdLoadedDuringAShowToStay(
        [&] { c.requestInterstitialAD(); }, [&] { c.ShowInterstitialAd(); },
        [&] { return c.checkInterstitialAD(); }, [&] { return c.interstitialAD_Event(); },
        AdmobController::iAdStatus);
}

// Closing a static interstitial triggers two requests, so this slot has more chances than the
// others to lose or overwrite an ad that is already loaded.
TEST_F(SecondFacade, StaticInterstitialLoadedDuringAShowIsShownAtTheNextRequest) {
    AdmobController& c = StartedController();
    ExpectAdLoadedDuringAShowToStay(
        [&] { c.requestStaticInterstitialAD(); }, [&] { c.ShowStaticInterstitialAd(); },
        [&] { return c.checkStaticInterstitialAD(); },
        [&] { return c.StaticInterstitialAD_Event(); }, AdmobController::SiAdStatus);
}

// The same check for the rewarded slot, which differs in that a show needs a reward; a new one is
// built for each call.
TEST_F(SecondFacade, RewardedVideoLoadedDuringAShowIsShownAtTheNextRequest) {
    AdmobController& c = StartedController();
    ExpectAdLoadedDuringAShowToStay(
        [&] { c.requestRewardedAD(); }, [&] { c.ShowRewardedVideoAD(Reward()); },
        [&] { return c.checkRewardedAD(); }, [&] { return c.rewardVideoParameter(); },
        AdmobController::rAdStatus);
}

}  // namespace
