#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ads/adsMediationAdmob.h"
#include "ads/appOpenManager.h"
#include "platform/adnetwork/AdNetwork.h"
#include "platform/analytics_service/AnalyticsService.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/storage/Log.h"
#include "platform/second_network/SecondNetwork.h"

/// An engine with both ad-network stand-ins delivering on their worker threads, analytics
/// and log captured, and time stepped by hand. Run waits after each frame until the
/// workers have delivered what was due, so what they posted runs at the next frame.
class AdsFixture : public ::testing::Test {
  public:
    static constexpr double kFrame = 0.05;

    AdsFixture() {
        adsMediationAdmob::ResetClassState();
        appOpenManager::instance.Reset();
    }

    /// A unit set whose identifiers say what they are, so scripts can target them.
    static admobAdsIDs Units() {
        admobAdsIDs ids;
        ids.Intersitial = "unit/interstitial";
        ids.RewardedVideo = "unit/rewarded";
        ids.RewardedInt = "unit/rewarded-interstitial";
        ids.SmallBanner_1_Medium_Ecpm = "unit/banner1-medium";
        ids.Small_banners_1_Low_Ecpm = "unit/banner1-low";
        ids.SmallBanner_2_Medium_Ecpm = "unit/banner2-medium";
        ids.Small_banners_2_Low_Ecpm = "unit/banner2-low";
        ids.MediumBanner_Medium_Ecpm = "unit/medium-medium";
        ids.MediumBanner_Low_Ecpm = "unit/medium-low";
        ids.MorviId = "game-42";
        ids.Morvi_Interstitial_ID = "morvi/interstitial";
        ids.Morvi_RewardedVideo = "morvi/rewarded";
        return ids;
    }

  protected:
    /// The live facade, created and started in the next frame; logs on unless asked.
    adsMediationAdmob& CreateFacade(bool disableDebugLogs = false) {
        engine::Engine::Batch batch(engine);
        auto& created = engine.CreateObject("AdsManager").AddBehaviour<adsMediationAdmob>();
        created.DisableDebugLogs = disableDebugLogs;
        created.AndroidAdmob_ID = Units();
        created.banner1 = AdPosition::TopLeft;
        created.banner2 = AdPosition::TopRight;
        return created;
    }

    /// A facade whose start-up loads have all come back.
    adsMediationAdmob& StartedFacade() {
        adsMediationAdmob& f = CreateFacade();
        Run(2.0);
        return f;
    }

    void Frame(double seconds = kFrame) {
        engine.StepFrame(seconds);
        network.WaitIdle();
        second.WaitIdle();
    }

    void Run(double seconds) {
        for (double t = 0.0; t < seconds - 1e-9; t += kFrame) {
            Frame();
        }
    }

    /// Loads, shows, loads the next ad during the show and lets the shown one close by
    /// itself: the new ad stays ready with its status, and the next request shows it.
    void ExpectAdLoadedDuringAShowToStay(
        const std::function<void()>& load, const std::function<void()>& show,
        const std::function<bool()>& ready,
        const std::function<std::shared_ptr<adnetwork::FullScreenAd>()>& held,
        const std::atomic<AdsLoadingStatus>& status) {
        load();
        Run(1.0);
        ASSERT_TRUE(ready());
        const auto first = held();
        show();
        Run(4.0);
        load();
        Run(0.6);
        const auto next = held();
        ASSERT_NE(next, first);
        ASSERT_EQ(status, AdsLoadingStatus::Loading);
        Run(2.0);
        ASSERT_FALSE(network.OnScreen().fullScreen.has_value()) << "the first ad closed";
        EXPECT_TRUE(ready());
        EXPECT_EQ(held(), next);
        EXPECT_EQ(status, AdsLoadingStatus::Loading);
        show();
        Run(0.2);
        EXPECT_TRUE(network.OnScreen().fullScreen.has_value());
        EXPECT_FALSE(next->CanShow()) << "the new ad is the one on screen";
    }

    int EventCount(std::string_view name) const {
        const std::vector<std::string> names = events.Names();
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }

    bool Recorded(std::string_view name) const { return EventCount(name) > 0; }

    /// Whether `later` was recorded after `earlier` (first occurrences).
    bool RecordedInOrder(std::string_view earlier, std::string_view later) const {
        const std::vector<std::string> names = events.Names();
        auto first = std::find(names.begin(), names.end(), earlier);
        return first != names.end() && std::find(first, names.end(), later) != names.end();
    }

    engine::Engine engine;
    engine::LogCapture log;
    analytics_service::EventCapture events;
    adnetwork::AdNetwork& network = engine.Module<adnetwork::AdNetwork>();
    second_network::SecondNetwork& second = engine.Module<second_network::SecondNetwork>();
};
