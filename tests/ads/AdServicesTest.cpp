/*
 * Runs the ad services as a start-up scene adds them, against the fixture's ad networks, and
 * checks what a player and the analytics would see. The fixture opens "Startup" before each test
 * body, and nothing moves on until the test calls Run, which steps frames and waits for the
 * network workers. Each test first runs for a few seconds so that the start-up loads come back,
 * then acts through the engine or the facade and looks at the outcome.
 */
#include "scenes/AdServices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdFacade.h"
#include "ads/AdsFixture.h"
#include "ads/appOpenManager.h"
#include "analytics/GDPR_Call.h"

namespace {

using Strings = std::vector<std::string>;

/// What a menu does with the banners when it opens.
class ShowsBanners : public engine::Behaviour {
  protected:
    void OnStarted() override {
        if (adCallingData* facade = FindAdFacade(GetEngine())) {
            facade->Show_SmallBanner1();
            facade->Show_SmallBanner2();
        }
    }
};

/// A start-up scene holding the ad services, which opens a menu after 4 s.
class AdServicesEndToEnd : public AdsFixture {
  protected:
    AdServicesEndToEnd() {
        engine.Scenes().Register("Startup", [](engine::Engine& e) {
            scenes::AddAdServices(e);
            // An ordinary object of the scene, there to show that opening the menu clears the
            // scene while the ad services stay.
            e.CreateObject("Splash");
        });
        engine.Scenes().Register(
            "Menu", [](engine::Engine& e) { e.CreateObject("Menu").AddBehaviour<ShowsBanners>(); });
        engine.OpenScene("Startup");
    }
};

TEST_F(AdServicesEndToEnd, StartUpLoadsEverythingAndTheMenuShowsItsBanners) {
    Run(4.0);
    engine.OpenScene("Menu");
    Run(26.0);

    Strings startup;
    // Keeps the first five events with this prefix, in the order recorded; later ones and those
    // with other prefixes do not matter. The comparison below therefore fixes the order of the
    // start-up requests too.
    for (const std::string& name : events.Names()) {
        if (name.starts_with("Ostrel") && startup.size() < 5) {
            startup.push_back(name);
        }
    }
    EXPECT_EQ(startup,
              (Strings{"OstrelInitializing", "OstrelInitialized", "Ostrel_MB_LoadRequest_M_Ecpm",
                       "Ostrel_riAd_LoadRequest_H_Ecpm", "Ostrel_rAd_LoadRequest_H_Ecpm"}));
    EXPECT_TRUE(Recorded("morvi_advertisement_initialized_done"));

    adCallingData* facade = FindAdFacade(engine);
    ASSERT_NE(facade, nullptr);
    EXPECT_TRUE(facade->IsRewardedAdReady());
    EXPECT_TRUE(facade->IsRewardedInterstitialAdReady());
    EXPECT_TRUE(second.TestMode());

    int visible = 0;
    for (const auto& banner : network.OnScreen().banners) {
        // Adds 1 for a banner only when it is on show, loaded and of standard size, so a banner
        // still loading does not count.
        visible += banner.visible && banner.loaded && banner.size == adnetwork::kStandardBanner;
    }
    EXPECT_EQ(visible, 2);

    ASSERT_NE(appOpenManager::instance.Get(), nullptr);
    EXPECT_TRUE(appOpenManager::instance->IsAdAvailable());
    EXPECT_EQ(network.Consent().UpdatesRequested(), 1);
    EXPECT_EQ(network.Consent().FormsShown(), 1);
    ASSERT_NE(engine.FindObject("Consent"), nullptr);
    EXPECT_NE(engine.FindObject("InterstitialReload"), nullptr);
    EXPECT_EQ(engine.FindObject("Splash"), nullptr);
    // Start-up logs are off in the shipped scene.
    EXPECT_FALSE(log.Contains("FirstSmallBanner_M_Ecpm"));
}

TEST_F(AdServicesEndToEnd, FailedConsentUpdateLeavesOneErrorLineAndTheAdsLoadAsUsual) {
    adnetwork::ConsentScript offline;
    offline.updateError = adnetwork::ConsentError{2, "The consent service cannot be reached."};
    // The scene is open but no frame has been stepped, so the failure is in place before the
    // consent answer is delivered.
    network.Consent().Script(offline);
    Run(3.0);
    int errors = 0;
    for (const auto& line : log.Sink().Lines()) {
        errors += line.level == engine::LogLevel::Error &&
                  line.text == "The consent service cannot be reached.";
    }
    // Exactly one line: a repeated report would fail the test just as a missing one would.
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(network.Consent().FormsShown(), 0);
    EXPECT_TRUE(FindAdFacade(engine)->IsRewardedAdReady());
}

TEST_F(AdServicesEndToEnd, ReturningToTheForegroundShowsTheAppOpenAd) {
    Run(3.0);
    // Pausing and resuming with no frame between stands for leaving the game and coming back. The
    // run before it gives the app-open ad time to load, and the one after gives it time to appear.
    engine.PauseApplication(true);
    engine.PauseApplication(false);
    Run(0.5);
    const auto shown = network.OnScreen().fullScreen;
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(shown->kind, adnetwork::AdKind::AppOpen);
    EXPECT_EQ(shown->unitId, appOpenManager::kTestUnit);
}

TEST_F(AdServicesEndToEnd, LoadingPanelRequestsTheInterstitialBehindIt) {
    Run(3.0);
    adCallingData* facade = FindAdFacade(engine);
    // No interstitial is among the first start-up requests that the first test lists, so this one
    // is asked for here and given a second to load.
    facade->LoadInterstitialAd();
    Run(1.0);
    ASSERT_TRUE(facade->IsInterstitialAdReady());
    bool notified = false;
    facade->ShowInt([&notified] { notified = true; }, true);
    Run(0.5);
    // The callback has run while the ad is still on screen, so the caller is told without waiting
    // for the ad to close.
    EXPECT_TRUE(notified);
    ASSERT_TRUE(network.OnScreen().fullScreen.has_value());
    EXPECT_EQ(network.OnScreen().fullScreen->kind, adnetwork::AdKind::Interstitial);
}

}  // namespace
