/*
 * Checks the ad network by stepping time by hand and comparing the callbacks that arrive with
 * fixed lists. The first two tests drive the notification queue and the executor on their own; the
 * rest use a fixture that owns an engine and steps it in frames of 0.05 s. Callbacks can run on a
 * worker thread, so the recording ones append under a mutex, and results are read after the queue
 * has gone idle. An ad must be loaded and its answer awaited before it can be shown.
 */
#include "platform/adnetwork/AdNetwork.h"
#include "platform/compat/Platform.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/core/Engine.h"

namespace {

using adnetwork::AdKind;
using adnetwork::DeliveryThread;
using Strings = std::vector<std::string>;

TEST(AdNetworkQueue, DeliversWhenDueInDueOrderThenInOrderScheduled) {
    for (const DeliveryThread delivery : {DeliveryThread::Inline, DeliveryThread::Worker}) {
        SCOPED_TRACE(delivery == DeliveryThread::Inline ? "inline" : "worker");
        adnetwork::NotificationQueue queue;
        queue.SetDelivery(delivery);
        std::mutex mutex;
        Strings order;
        std::vector<std::thread::id> threads;
        auto note = [&](std::string name) {
            return [&, name] {
                std::lock_guard lock(mutex);
                order.push_back(name);
                threads.push_back(std::this_thread::get_id());
            };
        };
        // The latest is scheduled first, so plain scheduling order would fail the test. The two at
        // 0.5 s share a due time, which leaves scheduling order to decide between them.
        queue.ScheduleIn(1.0, note("late"));
        queue.ScheduleIn(0.5, note("early"));
        queue.ScheduleIn(0.5, note("early, second"));
        queue.Tick(0.4);
        queue.WaitIdle();
        // Only 0.4 s have passed, short of the 0.5 s of the earliest two.
        EXPECT_TRUE(order.empty());
        queue.Tick(1.0);
        queue.WaitIdle();
        EXPECT_EQ(order, (Strings{"early", "early, second", "late"}));
        for (std::thread::id thread : threads) {
            // Without threads the worker's share runs on the ticking thread too.
            EXPECT_EQ(thread == std::this_thread::get_id(),
                      delivery == DeliveryThread::Inline || !compat::kThreads);
        }
    }
}

TEST(AdNetworkExecutor, RunsPostedActionsInOrderAndLeavesLaterOnesForTheNextFrame) {
    adnetwork::MainThreadExecutor executor;
    Strings ran;
    // The action posted from inside this one must wait for the next run, so an action that keeps
    // posting itself cannot hold up a frame forever.
    executor.Post([&] {
        ran.emplace_back("first");
        executor.Post([&] { ran.emplace_back("posted while running"); });
    });
    executor.Post([&] { ran.emplace_back("second"); });
    executor.RunPosted();
    EXPECT_EQ(ran, (Strings{"first", "second"}));
    EXPECT_EQ(executor.PendingCount(), 1u);
    executor.RunPosted();
    EXPECT_EQ(ran.back(), "posted while running");
}

/// The network in an engine, time stepped by hand, delivering on its worker thread.
class AdNetworkStandIn : public ::testing::Test {
  protected:
    // Steps whole frames until `seconds` have passed. Twenty additions of 0.05 may land a hair
    // under 1.0, and without the 1e-9 margin that would add a 21st frame. Waiting after each frame
    // lets the callbacks it set off finish before the next frame or the caller's checks.
    void Run(double seconds) {
        for (double t = 0.0; t < seconds - 1e-9; t += 0.05) {
            engine.StepFrame(0.05);
            network.WaitIdle();
        }
    }

    /// Loads an ad of `kind` and returns it once it has come back.
    std::shared_ptr<adnetwork::FullScreenAd> Loaded(AdKind kind, const std::string& unit) {
        std::shared_ptr<adnetwork::FullScreenAd> result;
        // The callback writes to a local by reference, so the answer has to come within the 1.0 s
        // run below. If none comes in that time, null is returned.
        network.Load(kind, unit, [&](auto ad, auto) { result = ad; });
        Run(1.0);
        return result;
    }

    engine::Engine engine;
    adnetwork::AdNetwork& network = engine.Module<adnetwork::AdNetwork>();
    // Guards `seen` while callbacks append to it; tests read `seen` without it, after Run has
    // waited for the worker.
    std::mutex mutex;
    Strings seen;  // written on the worker thread
    void Note(const std::string& what) {
        std::lock_guard lock(mutex);
        seen.push_back(what);
    }
};

TEST_F(AdNetworkStandIn, ShownAdClosesByItselfAndPaysOnlyWhenWatchedToTheEnd) {
    for (const bool closedEarly : {false, true}) {
        SCOPED_TRACE(closedEarly ? "closed early" : "watched");
        // Both rounds share one fixture, hence the clearing here and a freshly loaded ad each
        // time: once shown, an ad cannot be shown again.
        seen.clear();
        auto ad = Loaded(AdKind::Rewarded, "unit/rewarded");
        ASSERT_NE(ad, nullptr);
        adnetwork::FullScreenEvents events;
        events.opened = [this] { Note("opened"); };
        events.impressionRecorded = [this] { Note("impression"); };
        events.closed = [this] { Note("closed"); };
        ad->Subscribe(events);
        ad->Show([this](adnetwork::Reward reward) { Note("reward " + reward.type); });
        EXPECT_FALSE(ad->CanShow());
        Run(0.2);
        const auto shown = network.OnScreen().fullScreen;
        ASSERT_TRUE(shown.has_value());
        EXPECT_EQ(shown->kind, AdKind::Rewarded);
        EXPECT_EQ(shown->unitId, "unit/rewarded");
        EXPECT_TRUE(shown->pays);
        EXPECT_GT(shown->remainingSeconds, 4.0);
        if (closedEarly) {
            network.CloseShownAd();
        }
        // Six more seconds outlast the ad, so the watched round closes with no call from the test;
        // the round closed early must stay without a reward over the same time.
        Run(6.0);
        EXPECT_FALSE(network.OnScreen().fullScreen.has_value());
        const Strings expected = closedEarly
                                     ? Strings{"opened", "impression", "closed"}
                                     : Strings{"opened", "impression", "reward coins", "closed"};
        EXPECT_EQ(seen, expected);
    }
}

// Frames of 0.05 s sum to times a hair off the hundredths; each answer still comes on the
// frame its latency ends, counted from the frame that asked, from a posted action too.
TEST_F(AdNetworkStandIn, LoadAskedByAPostedActionIsAnsweredItsFullLatencyLater) {
    // One ask per frame for 20 frames; the 20 further frames give the last ask 1 s in which to be
    // answered.
    constexpr int kAsks = 20;
    std::array<double, kAsks> askedAt{};
    std::array<double, kAsks> answeredAt{};
    // Atomic because the load callback may set these on the worker thread.
    std::array<std::atomic<bool>, kAsks> answered{};
    for (int frame = 0; frame < kAsks + 20; ++frame) {
        if (frame < kAsks) {
            network.Executor().Post([this, frame, &askedAt, &answered] {
                askedAt[frame] = engine.RealTime();
                network.Load(AdKind::Interstitial, "unit/interstitial",
                             [frame, &answered](auto, auto) { answered[frame] = true; });
            });
        }
        Run(0.05);
        for (int ask = 0; ask < kAsks; ++ask) {
            // 0.0 marks a slot not yet filled, so only the first frame that finds the answer is
            // recorded.
            if (answered[ask] && answeredAt[ask] == 0.0) {
                answeredAt[ask] = engine.RealTime();
            }
        }
    }
    const double latency = network.ScriptFor("unit/interstitial").latency;
    for (int ask = 0; ask < kAsks; ++ask) {
        ASSERT_TRUE(answered[ask]) << ask;
        // An answer one frame late would be off by 0.05, far beyond the 1e-6 that only absorbs
        // rounding.
        EXPECT_NEAR(answeredAt[ask] - askedAt[ask], latency, 1e-6) << ask;
    }
}

TEST_F(AdNetworkStandIn, AdClosedAtOnceStillOpensFirst) {
    auto ad = Loaded(AdKind::Interstitial, "unit/a");
    adnetwork::FullScreenEvents events;
    events.opened = [this] { Note("opened"); };
    events.closed = [this] { Note("closed"); };
    ad->Subscribe(events);
    ad->Show();
    // No frame runs between showing and closing, yet the close must not overtake or swallow the
    // opened event.
    network.CloseShownAd();
    Run(1.0);
    EXPECT_EQ(seen, (Strings{"opened", "closed"}));
}

TEST_F(AdNetworkStandIn, ScriptedUnitsFailAndTestUnitsAlwaysFill) {
    adnetwork::UnitScript failing;
    failing.fill = false;
    failing.noFill = {3, "No fill."};
    network.Script("unit/empty", failing);
    // The same failing script is given to a unit under the test account, where it must have no
    // effect: the last check still gets an ad.
    network.Script(std::string(adnetwork::AdNetwork::kTestAccount) + "1", failing);
    std::optional<adnetwork::AdError> error;
    network.Load(AdKind::Interstitial, "unit/empty", [&](auto, auto e) { error = e; });
    Run(1.0);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->message, "No fill.");
    // `error` still holds the previous answer, so it is the different message that proves this
    // load was answered.
    network.Load(AdKind::Interstitial, "", [&](auto, auto e) { error = e; });
    Run(1.0);
    EXPECT_EQ(error->message, "Invalid ad unit.");
    EXPECT_NE(Loaded(AdKind::Interstitial, std::string(adnetwork::AdNetwork::kTestAccount) + "1"),
              nullptr);
}

TEST_F(AdNetworkStandIn, SecondShowWhileAnAdIsOnScreenFails) {
    auto first = Loaded(AdKind::Interstitial, "unit/a");
    auto second = Loaded(AdKind::Interstitial, "unit/b");
    adnetwork::FullScreenEvents events;
    events.failedToOpen = [this](const adnetwork::AdError&) { Note("failed"); };
    second->Subscribe(events);
    first->Show();
    second->Show();
    Run(0.5);
    EXPECT_EQ(seen, Strings{"failed"});
    EXPECT_EQ(network.OnScreen().fullScreen->unitId, "unit/a");
}

TEST_F(AdNetworkStandIn, BannerViewsShowTheirStateAndRefreshEveryMinute) {
    auto view = network.CreateBannerView("unit/banner", adnetwork::kStandardBanner,
                                         adnetwork::AdPosition::Bottom);
    adnetwork::BannerEvents events;
    events.loaded = [this] { Note("loaded"); };
    view->Subscribe(events);
    view->Load();
    view->Hide();
    Run(1.0);
    auto banners = network.OnScreen().banners;
    ASSERT_EQ(banners.size(), 1u);
    EXPECT_EQ(banners[0].size, (adnetwork::AdSize{320, 50}));
    EXPECT_FALSE(banners[0].visible);
    EXPECT_TRUE(banners[0].loaded);
    view->Show();
    view->SetPosition(adnetwork::AdPosition::TopRight);
    // The list is a copy and has to be fetched again; the changes show without a frame in between.
    banners = network.OnScreen().banners;
    EXPECT_TRUE(banners[0].visible);
    EXPECT_EQ(banners[0].position, adnetwork::AdPosition::TopRight);
    // With a refresh every 60 s, the 126 s in all hold the first load and two refreshes; a third
    // would be due only around 180 s.
    Run(125.0);
    EXPECT_EQ(seen, (Strings{"loaded", "loaded", "loaded"}));
    EXPECT_EQ(network.LoadRequests("unit/banner"), 3);
    view->Destroy();
    EXPECT_TRUE(network.OnScreen().banners.empty());
    // Long enough for two more refreshes, so an unchanged count shows that destroying the view
    // stopped them.
    Run(120.0);
    EXPECT_EQ(network.LoadRequests("unit/banner"), 3);
}

TEST_F(AdNetworkStandIn, AdsRequestedWhileConsentIsMissingAreNotPersonalised) {
    adnetwork::ConsentRequest parameters;
    parameters.debug.region = adnetwork::DebugRegion::EEA;
    network.Consent().Update(parameters, [](auto) {});
    Run(1.0);
    ASSERT_EQ(network.Consent().Status(), adnetwork::ConsentStatus::Required);
    EXPECT_NE(
        Loaded(AdKind::Interstitial, "unit/a")->ResponseDescription().find("non-personalised"),
        std::string::npos);
    // An ad reflects the consent status at the time it was requested, so each check loads an ad of
    // its own.
    network.Consent().SetStatus(adnetwork::ConsentStatus::Obtained);
    EXPECT_EQ(
        Loaded(AdKind::Interstitial, "unit/a")->ResponseDescription().find("non-personalised"),
        std::string::npos);
}

TEST_F(AdNetworkStandIn, StartUpReportsTheScriptedAdapters) {
    std::vector<adnetwork::AdapterStatus> reported;
    // The adapters are copied out, to be examined after the callback has returned.
    network.Initialize([&](const auto& adapters) { reported = adapters; });
    Run(1.0);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_NE(reported[0].className.find("MobileAds"), std::string::npos);
    EXPECT_EQ(reported[0].state, adnetwork::AdapterState::Ready);
}

}  // namespace
