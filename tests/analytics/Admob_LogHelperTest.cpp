/*
 * Checks what the analytics helper leaves behind in two places, the debug log and the analytics
 * service, for plain event names, ad milestones and level events. Each test creates an Observed,
 * which sets the Logs flag and captures both outputs, then calls the helper and compares the
 * captured texts in full. The flag works in reverse of its name: while it is true the switchable
 * log stays silent, and events are recorded either way. The last test makes the same calls from
 * several threads and compares the results without regard to order.
 */
#include "analytics/Admob_LogHelper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <latch>
#include <string>
#include <thread>
#include <vector>

#include "ads/adsMediationAdmob.h"
#include "analytics/Logging.h"
#include "platform/analytics_service/AnalyticsService.h"
#include "platform/engine/storage/Log.h"
#include "support/Platform.h"

namespace {

using Texts = std::vector<std::string>;

// What reaches the debug log and the analytics service while it lives, with the facade's
// Logs flag set as given and put back afterwards.
class Observed {
  public:
    // Exchange swaps in the new flag and returns the old one in a single step. As saved_ is the
    // first member, this happens before the two captures are constructed.
    explicit Observed(bool logsFlag) : saved_(adsMediationAdmob::Logs.exchange(logsFlag)) {}
    // The flag is shared by the whole process, so leaving it changed would silence or unsilence
    // the log for the tests that run later.
    ~Observed() { adsMediationAdmob::Logs = saved_; }
    // A copy would put the flag back a second time, possibly after another test had set it.
    Observed(const Observed&) = delete;
    Observed& operator=(const Observed&) = delete;

    // Keeps only the text of each line and drops its level, so these tests do not notice a change
    // of level.
    Texts LogLines() {
        Texts texts;
        for (const engine::LogLine& line : log_.Sink().Lines()) {
            texts.push_back(line.text);
        }
        return texts;
    }
    Texts Events() const { return events_.Names(); }

  private:
    bool saved_;
    engine::LogCapture log_;
    analytics_service::EventCapture events_;
};

TEST(Analytics, LogGAEventRecordsTheNameUnchanged) {
    const std::string longError =
        "Interstitial ad failed to load an ad with error : Code: 3, Message: No ad to show., "
        "Domain: ad.network, Cause: " +
        std::string(3000, '~');
    // The names include leading underscores, inner and outer spaces, a trailing dot and a text of
    // more than 3000 characters, so trimming, cleaning up or cutting a name would show as a
    // difference.
    const Texts names = {
        "abc",
        "_Car Selection",
        "_Level_Completed.7",
        "Interstitial ad paid 0 .",
        "  padded  ",
        "Free Mode _SkipBtn",
        longError,
        "",
    };
    for (const std::string& name : names) {
        // Forty characters are enough to tell the cases apart, and the long error does not flood
        // the failure message. A shorter name is taken whole.
        SCOPED_TRACE(name.substr(0, 40));
        // A new capture for each name means that the expected lists hold exactly one entry, so a
        // doubled event fails too.
        Observed observed(false);
        Admob_LogHelper::LogGAEvent(name);
        EXPECT_EQ(observed.Events(), Texts{name});
        // The prefix belongs to the log line alone: "abc" is recorded as "abc" but written as
        // "Ostrel abc".
        EXPECT_EQ(observed.LogLines(), Texts{"Ostrel " + name});
    }
}

TEST(Analytics, LogSenderSendsTheMilestoneNameOrNothingAtAll) {
    struct Case {
        AdmobEvents event;
        const char* name;  // nullptr: nothing sent, nothing written
    };
    const Case cases[] = {
        {AdmobEvents::Initializing, "OstrelInitializing"},
        {AdmobEvents::Interstitial_NoInventory_High_Ecpm, "Ostrel_iAd_NoInventery_H_Ecpm"},
        {AdmobEvents::SmallBanner_NoInventory_HighEcpm, "Ostrel_AB_NoInventory_H_Ecpm"},
        {AdmobEvents::RewardedInterstitialAdClosed_M_ECPM, "Ostrel_riAd_Closed_M_Ecpm"},
        {AdmobEvents::RewardedAdReward_H_ECPM, nullptr},
        {AdmobEvents::RewardedInterstitialAdReward_L_ECPM, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.event));
        Observed observed(false);
        Admob_LogHelper::LogSender(c.event);
        if (c.name == nullptr) {
            // A milestone without a name must leave no trace at all, neither an event with an
            // empty name nor a bare prefix in the log.
            EXPECT_TRUE(observed.Events().empty());
            EXPECT_TRUE(observed.LogLines().empty());
        } else {
            EXPECT_EQ(observed.Events(), Texts{c.name});
            EXPECT_EQ(observed.LogLines(), Texts{std::string("Ostrel ") + c.name});
        }
    }
}

TEST(Analytics, LevelEventsWriteTheirLineThenRecord) {
    using Operation = void (*)(std::string_view, std::int32_t);
    // The log line and the event have separate columns because they differ for failed levels: mode
    // "_Level" and number 3 give "_Level_Number_3" at the end of the line but "_Level_3" at the
    // end of the event. The mode text goes in unchanged after "LevelFail_", which is where the
    // double underscore comes from.
    struct Case {
        Operation operation;
        const char* gameMode;
        std::int32_t levelNumber;
        const char* logLine;
        const char* event;
    };
    const Case cases[] = {
        // What the game's callers send.
        {Admob_LogHelper::MissionOrLevelCompletedEventLog, "_FreeMode Level ", 1,
         "Ostrel LevelComplete__FreeMode Level _Level_1", "LevelComplete__FreeMode Level _Level_1"},
        {Admob_LogHelper::MissionOrLevelFailEventLog, "_Level", 1,
         "Ostrel LevelFail__Level_Level_Number_1", "LevelFail__Level_Level_1"},
        {Admob_LogHelper::MissionOrLevelFailEventLog, "_Level", 3,
         "Ostrel LevelFail__Level_Level_Number_3", "LevelFail__Level_Level_3"},
        {Admob_LogHelper::MissionOrLevelFailEventLog, "_Level", 4,
         "Ostrel LevelFail__Level_Level_Number_4", "LevelFail__Level_Level_4"},
        {Admob_LogHelper::MissionOrLevelCompletedEventLog, "_Level ", 2,
         "Ostrel LevelComplete__Level _Level_2", "LevelComplete__Level _Level_2"},
        // Any mode text and any 32-bit number, in decimal without leading zeros.
        {Admob_LogHelper::MissionOrLevelStartedEventLog, "Police", 0,
         "Ostrel LevelStarted_Police_Level_0", "LevelStarted_Police_Level_0"},
        {Admob_LogHelper::MissionOrLevelStartedEventLog, "", 2147483647,
         "Ostrel LevelStarted__Level_2147483647", "LevelStarted__Level_2147483647"},
        {Admob_LogHelper::MissionOrLevelFailEventLog, " a:b ", -12,
         "Ostrel LevelFail_ a:b _Level_Number_-12", "LevelFail_ a:b _Level_-12"},
        {Admob_LogHelper::MissionOrLevelCompletedEventLog, "_Level", 10,
         "Ostrel LevelComplete__Level_Level_10", "LevelComplete__Level_Level_10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        Observed observed(false);
        c.operation(c.gameMode, c.levelNumber);
        EXPECT_EQ(observed.Events(), Texts{c.event});
        EXPECT_EQ(observed.LogLines(), Texts{c.logLine});
    }
}

TEST(Analytics, WhileLogsIsSetTheSwitchableLogIsSilentButEventsAreRecorded) {
    // Until the facade object exists and copies its setting, the log writes.
    EXPECT_FALSE(adsMediationAdmob::Logs.load());
    // From here the switchable log is off, so the seven calls below add no lines, while the five
    // made through the helper still add their events.
    Observed observed(true);
    Logging::Log("Interstitial ad loading");
    Logging::Log(42);
    Admob_LogHelper::LogGAEvent("abc");
    Admob_LogHelper::LogSender(AdmobEvents::Initialized);
    Admob_LogHelper::MissionOrLevelStartedEventLog("_Level", 5);
    Admob_LogHelper::MissionOrLevelFailEventLog("_Level", 3);
    Admob_LogHelper::MissionOrLevelCompletedEventLog("_Level ", 2);
    // The flag silences only the switchable log, not the debug log as a whole.
    engine::Log::Info("State ==> LevelComplete");
    EXPECT_EQ(observed.LogLines(), Texts{"State ==> LevelComplete"});
    // The parentheses keep the commas inside the braces from being read as further macro
    // arguments.
    EXPECT_EQ(observed.Events(),
              (Texts{"abc", "OstrelInitialized", "LevelStarted__Level_Level_5",
                     "LevelFail__Level_Level_3", "LevelComplete__Level _Level_2"}));

    // Switches the log back on while the same capture is still running. Lines suppressed earlier
    // do not turn up afterwards, and numbers are written as plain text.
    adsMediationAdmob::Logs = false;
    Logging::Log("Interstitial ad loading");
    Logging::Log(42);
    Logging::Log(2.5);
    EXPECT_EQ(observed.LogLines(),
              (Texts{"State ==> LevelComplete", "Interstitial ad loading", "42", "2.5"}));
}

TEST(Analytics, AdNotificationThreadsSendAndLogEverything) {
    SKIP_WITHOUT_THREADS();
    constexpr int kThreads = 8;
    constexpr int kEachThread = 200;
    Observed observed(false);
    // The latch must count exactly as many arrivals as there are threads: with fewer threads they
    // would all wait forever. It is declared outside the block so that it outlives them.
    std::latch start(kThreads);
    {
        // The collection ends with this block, and the comparisons below rely on all threads
        // having finished by then.
        testsupport::JoinedThreads threads;
        for (int t = 0; t < kThreads; ++t) {
            // The thread number is copied because the loop goes on changing t, while the latch has
            // to be shared and is taken by reference.
            threads.emplace_back([t, &start] {
                start.arrive_and_wait();
                for (int i = 0; i < kEachThread; ++i) {
                    Admob_LogHelper::LogGAEvent("thread " + std::to_string(t) + " event " +
                                                std::to_string(i));
                    // Mixes in calls that must add nothing, so the totals stay at 8 * 200 = 1600
                    // events and as many lines.
                    Admob_LogHelper::LogSender(AdmobEvents::RewardedAdReward_M_ECPM);
                }
            });
        }
    }
    Texts expectedEvents;
    Texts expectedLines;
    for (int t = 0; t < kThreads; ++t) {
        for (int i = 0; i < kEachThread; ++i) {
            const std::string name = "thread " + std::to_string(t) + " event " + std::to_string(i);
            expectedEvents.push_back(name);
            expectedLines.push_back("Ostrel " + name);
        }
    }
    // Threads interleave differently on each run, so both sides are sorted before comparing. Each
    // name is unique, so a lost, doubled or garbled entry still shows.
    const auto sorted = [](Texts texts) {
        std::sort(texts.begin(), texts.end());
        return texts;
    };
    EXPECT_EQ(sorted(observed.Events()), sorted(expectedEvents));
    EXPECT_EQ(sorted(observed.LogLines()), sorted(expectedLines));
}

}  // namespace
