/*
 * Checks the facade's banner slots against a scripted ad network: first loads, the step down to a
 * low tier, refreshes, shows, hides, taps and replaced views. A test scripts how ad units answer,
 * creates the facade, steps game time, then compares the views the network holds with the facade's
 * shared flags and with the recorded log lines and events. Scripts for the first loads must be set
 * before the facade starts, because start-up asks for the banners by itself. StartedFacade serves
 * tests that begin with start-up done, CreateFacade those that need a moment before or during it.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "ads/AdsFixture.h"

namespace {

using adnetwork::AdPosition;
using adnetwork::UnitScript;

class AdsBanners : public AdsFixture {
  protected:
    // The message matters as well as the refusal: the facade's error line ends with it, and the
    // tier test matches that whole line.
    static UnitScript NoFill() {
        UnitScript script;
        script.fill = false;
        script.noFill = {3, "No fill."};
        return script;
    }

    /// The view of `unitId` as the network shows it, if one exists.
    std::optional<adnetwork::ShownBanner> View(const std::string& unitId) const {
        // The result is a copy, so call again after a show or hide to see the change. A duplicate
        // fails the test without stopping it, and the last match is returned.
        std::optional<adnetwork::ShownBanner> found;
        for (const auto& banner : network.OnScreen().banners) {
            if (banner.unitId == unitId) {
                EXPECT_FALSE(found.has_value()) << "two live views of " << unitId;
                found = banner;
            }
        }
        return found;
    }
};

TEST_F(AdsBanners, MediumTierFailureStepsDownToTheLowTierOnce) {
    struct Case {
        const char* mediumUnit;
        const char* lowUnit;
        // A reference, like the flag below it, so the one table reads the live values both after
        // the failure and again 200 s later.
        const std::atomic<AdsLoadingStatus>& status;
        const std::atomic<bool>& loaded;
        AdsLoadingStatus failedStatus;
        AdPosition createdAt;
        adnetwork::AdSize size;
    };
    const Case cases[] = {
        {"unit/banner1-medium", "unit/banner1-low", adCallingData::smallBannerStatus,
         adsMediationAdmob::isSmallBannerLoadedFirst, AdsLoadingStatus::NoInventory,
         AdPosition::TopLeft, adnetwork::kStandardBanner},
        {"unit/banner2-medium", "unit/banner2-low", adCallingData::small2ndBannerStatus,
         adsMediationAdmob::isSmallBannerLoadedSecond, AdsLoadingStatus::NoInventory,
         AdPosition::TopRight, adnetwork::kStandardBanner},
        {"unit/medium-medium", "unit/medium-low", adCallingData::mediumBannerStatus,
         adsMediationAdmob::isMediumBannerLoaded, AdsLoadingStatus::NotLoaded,
         AdPosition::BottomLeft, adnetwork::kMediumRectangle},
    };
    // Both tiers must refuse before the facade exists: the medium refusal triggers the step down,
    // and the low refusal keeps the slot empty until the low unit is scripted to fill.
    for (const Case& c : cases) {
        network.Script(c.mediumUnit, NoFill());
        network.Script(c.lowUnit, NoFill());
    }
    CreateFacade();
    Run(1.2);  // the medium tiers have failed, the low tiers are loading
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mediumUnit);
        EXPECT_EQ(c.status, c.failedStatus);
        const auto low = View(c.lowUnit);
        // Fatal on purpose, since the lines below dereference the optional. The low view exists
        // while still loading, hidden, at the position and size of the slot it serves.
        ASSERT_TRUE(low.has_value());
        EXPECT_EQ(low->position, c.createdAt);
        EXPECT_EQ(low->size, c.size);
        EXPECT_FALSE(low->visible);
        // Only the low unit gets the default script, which fills. The medium unit goes on
        // refusing, so a slot that is loaded later can only have been filled by its low tier.
        network.Script(c.lowUnit, UnitScript{});
    }
    EXPECT_TRUE(log.Contains("FirstSmallBanner_M_Fail_Ecpm"));
    EXPECT_TRUE(log.Contains("2ndSmallBanner_M_Failed_Ecpm"));
    EXPECT_TRUE(Recorded("Ostrel_MB_NoInventory_M_Ecpm"));
    EXPECT_TRUE(Recorded("Ostrel_MB_LoadRequest_L_Ecpm"));
    // Only the first banner's medium-tier failure is an error line.
    int errorLines = 0;
    // Adds 1 for each line that matches in both level and text, so the same text logged at another
    // level does not count.
    for (const auto& line : log.Sink().Lines()) {
        errorLines += line.level == engine::LogLevel::Error &&
                      line.text == "Banner view failed to load an ad with error : No fill.";
    }
    EXPECT_EQ(errorLines, 1);

    Run(200.0);  // low tiers refresh in place and fill; nothing steps down again
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mediumUnit);
        // The medium view keeps refreshing and failing, as the four requests below show, yet those
        // failures must not pull the slot back from Loaded.
        EXPECT_EQ(c.status, AdsLoadingStatus::Loaded);
        EXPECT_TRUE(c.loaded);
        EXPECT_EQ(network.LoadRequests(c.mediumUnit), 1 + 3);  // first load and refreshes
    }
    EXPECT_TRUE(log.Contains("FirstSmallBanner_l_Loaded_Ecpm"));
    EXPECT_TRUE(log.Contains("2ndSmallBanner_l_Loaded_Ecpm"));
    EXPECT_TRUE(Recorded("Ostrel_MB_Loaded_L_Ecpm"));
    EXPECT_TRUE(adsMediationAdmob::FirstBanner_Low_Ecpm);
    EXPECT_FALSE(adsMediationAdmob::FirstBanner_Medium_Ecpm);
}

// Both tiers refuse within start-up. The single low request shows that the slot does not ask again
// straight after its last tier fails.
TEST_F(AdsBanners, LowTierFailureLeavesTheSlotEmpty) {
    network.Script("unit/banner1-medium", NoFill());
    network.Script("unit/banner1-low", NoFill());
    adsMediationAdmob& f = StartedFacade();
    EXPECT_FALSE(f.IsSmallFirstBannerReady());
    EXPECT_EQ(adCallingData::smallBannerStatus, AdsLoadingStatus::NoInventory);
    EXPECT_TRUE(log.Contains("FirstSmallBanner_l_Fail_Ecpm"));
    EXPECT_EQ(network.LoadRequests("unit/banner1-low"), 1);
}

TEST_F(AdsBanners, LoadedMediumTierThatFailsARefreshIsNotReplacedByItsLowTier) {
    adsMediationAdmob& f = StartedFacade();
    ASSERT_TRUE(f.IsSmallFirstBannerReady());
    // Set only after the medium tier has loaded, so the refusal meets a refresh and not the first
    // load. That is the difference from the step-down test.
    network.Script("unit/banner1-medium", NoFill());
    Run(61.0);
    EXPECT_FALSE(f.IsSmallFirstBannerReady());
    EXPECT_EQ(adCallingData::smallBannerStatus, AdsLoadingStatus::NoInventory);
    // The tier flag moves to low although no low view was requested, so the flag alone does not
    // prove that a low view exists; the request count does.
    EXPECT_TRUE(adsMediationAdmob::FirstBanner_Low_Ecpm);
    EXPECT_EQ(network.LoadRequests("unit/banner1-low"), 0);
}

TEST_F(AdsBanners, MediumBannerShownAtTheBottomLeftAndHidden) {
    adsMediationAdmob& f = StartedFacade();
    ASSERT_TRUE(f.IsMediumBannerReady());
    // The leading :: picks the facade's own enum. Plain AdPosition in this file is the network's
    // enum, brought in by the using declaration, and is what View reports.
    f.ShowMediumBanner(::AdPosition::BottomLeft);
    EXPECT_TRUE(Recorded("Ostrel_MB_ShowCall_M_Ecpm"));
    auto view = View("unit/medium-medium");
    ASSERT_TRUE(view.has_value());
    EXPECT_TRUE(view->visible);
    EXPECT_EQ(view->position, AdPosition::BottomLeft);
    // The extra parentheses keep the macro from splitting the braces at their comma.
    EXPECT_EQ(view->size, (adnetwork::AdSize{300, 250}));
    Run(0.5);
    EXPECT_TRUE(log.Contains("Banner view recorded an impression."));
    EXPECT_TRUE(log.Contains("Banner view paid 1500 USD."));

    f.HideMediumBannerEvent();
    // Looked up afresh, because the earlier view is a copy taken while the banner was visible.
    EXPECT_FALSE(View("unit/medium-medium")->visible);
    EXPECT_TRUE(log.Contains("Admob:mediumBanner:Hide_M_Ecpm"));
}

TEST_F(AdsBanners, SmallBannersShowAtTheirPositionsAndHide) {
    adsMediationAdmob& f = StartedFacade();
    f.ShowBanner();
    f.Show_SmallBanner2();
    EXPECT_TRUE(View("unit/banner1-medium")->visible);
    EXPECT_EQ(View("unit/banner1-medium")->position, AdPosition::TopLeft);
    EXPECT_EQ(View("unit/banner2-medium")->position, AdPosition::TopRight);
    EXPECT_TRUE(log.Contains("Ostrel FirstBanner_Medium_Ecpm_Show"));
    EXPECT_TRUE(log.Contains("SecondBanner_Medium__Ecpm_Show"));
    // Hiding the first banner must leave the second on screen, so both are looked up again.
    f.Hide_SmallBanner1Event();
    EXPECT_FALSE(View("unit/banner1-medium")->visible);
    EXPECT_TRUE(View("unit/banner2-medium")->visible);
    EXPECT_TRUE(log.Contains("Admob:smallBanner:Hide_M_Ecpm"));
}

TEST_F(AdsBanners, ShowBeforeStartUpShowsNothing) {
    adsMediationAdmob& f = CreateFacade();
    // One frame is too short for start-up to finish. A show at this point neither creates a view
    // nor records the show event.
    Frame();
    f.Show_SmallBanner1();
    f.ShowMediumBanner(::AdPosition::Center);
    EXPECT_TRUE(network.OnScreen().banners.empty());
    EXPECT_FALSE(Recorded("Ostrel_MB_ShowCall_M_Ecpm"));
}

// A load that replaces a view destroys the earlier one, so it can neither stay on screen
// nor keep loading.
TEST_F(AdsBanners, ReplacedViewIsDestroyed) {
    adsMediationAdmob& f = CreateFacade();
    Run(0.6);  // started; the first views are loading
    // Keeping the old view lets the test ask it whether it was destroyed once the slot holds
    // another.
    const auto first = f.SmallBanner_L_Medium_Ecpm;
    ASSERT_NE(first, nullptr) << "the start-up loads have been asked for";
    f.Load_SmallBanner1();
    EXPECT_TRUE(first->IsDestroyed());
    EXPECT_NE(f.SmallBanner_L_Medium_Ecpm, first);
    Run(2.0);
    EXPECT_TRUE(View("unit/banner1-medium").has_value());
    // A count of one shows that the replaced view's load was not reported as well.
    EXPECT_EQ(log.Count("FirstSmallBanner_M_Loaded_Ecpm"), 1);
}

// The first view's load comes back on the network's thread, and the view is replaced before
// the main thread takes the news in: the slot waits for the view it holds now.
TEST_F(AdsBanners, LoadReportedByAReplacedViewDoesNotFillTheSlot) {
    adsMediationAdmob& f = CreateFacade();
    auto loaded = [&f] {
        return f.SmallBanner_L_Medium_Ecpm && f.SmallBanner_L_Medium_Ecpm->IsLoaded();
    };
    // Stops at the first frame where the view itself is loaded but the slot's flag is not yet set.
    // A longer Run would step past that gap; the limit of 100 frames keeps a load that never
    // arrives from hanging the test.
    for (int frame = 0; frame < 100 && !loaded(); ++frame) {
        Frame();
    }
    ASSERT_TRUE(loaded());
    ASSERT_FALSE(adsMediationAdmob::isSmallBannerLoadedFirst) << "posted, not yet run";
    const auto first = f.SmallBanner_L_Medium_Ecpm;
    f.Load_SmallBanner1();
    ASSERT_NE(f.SmallBanner_L_Medium_Ecpm, first);
    // This frame runs the news posted for the old view, which must change neither the flag nor the
    // log.
    Frame();
    EXPECT_FALSE(adsMediationAdmob::isSmallBannerLoadedFirst);
    EXPECT_EQ(log.Count("FirstSmallBanner_M_Loaded_Ecpm"), 0);
    Run(1.0);
    EXPECT_TRUE(adsMediationAdmob::isSmallBannerLoadedFirst);
    EXPECT_EQ(log.Count("FirstSmallBanner_M_Loaded_Ecpm"), 1);
}

TEST_F(AdsBanners, TappedMediumBannerReportsItsLandingPage) {
    adsMediationAdmob& f = StartedFacade();
    network.ClickBanner(*f.MediumBannerMediumEcpm);
    // Long enough for the landing page to open and close again. The Displayed event is expected
    // here without any call to ShowMediumBanner.
    Run(2.0);
    EXPECT_TRUE(log.Contains("Banner view was clicked."));
    EXPECT_TRUE(log.Contains("Banner view full screen content opened."));
    EXPECT_TRUE(Recorded("Ostrel_MB_Displayed_M_Ecpm"));
    EXPECT_TRUE(log.Contains("Banner view full screen content closed."));
}

}  // namespace
