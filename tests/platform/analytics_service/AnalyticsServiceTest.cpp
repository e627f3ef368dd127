/*
 * Tests the path of an analytics event from RecordEvent through the sinks attached to the service
 * and, for the file sink, to a line of JSON on disk that can be read back. A file sink can write
 * on a thread of its own, so a test waits for WaitUntilWritten before it reads the file or changes
 * the state of the disk. Disks that fill up or block, and files that cannot be opened, show that
 * recording carries on while events are dropped and that the log tells of it.
 */
#include "platform/analytics_service/AnalyticsService.h"

#include <gtest/gtest.h>

#include "support/Files.h"
#include "support/FullDisk.h"
#include "support/Platform.h"
#include "support/StuckDisk.h"

#include <sys/stat.h>
#include <chrono>

#include <cstdlib>
#include <fstream>
#include <latch>
#include <regex>
#include <sstream>
#include <thread>

#include "platform/analytics_service/EventsReport.h"
#include "platform/engine/storage/Log.h"

namespace {

using analytics_service::AnalyticsService;
using analytics_service::EventCapture;
using analytics_service::FileEventSink;
using analytics_service::MemoryEventSink;

using testsupport::ReadLines;
using testsupport::StuckDisk;
using testsupport::TempFolder;

// Opened in binary so that the bytes reach the parser as written, with no line-end conversion on
// platforms that do it.
analytics_service::EventsFileContents ReadBack(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return analytics_service::ReadEvents(in);
}

TEST(AnalyticsService, TheGameRecordsOnlyWhileASinkIsOpen) {
    AnalyticsService& game = AnalyticsService::Instance();
    game.RecordEvent("before");
    {
        EventCapture capture;
        game.RecordEvent("during");
        EXPECT_EQ(capture.Names(), std::vector<std::string>{"during"});
    }
    game.RecordEvent("after");
    // A sink opened now must not receive earlier events: with none open, they are dropped, not
    // kept for the next one.
    EventCapture later;
    EXPECT_TRUE(later.Names().empty());
}

TEST(AnalyticsService, EventLineHoldsUtcTimeAndName) {
    using namespace std::chrono;
    struct Case {
        system_clock::time_point time;
        std::string name;
        std::string line;
    };
    // The second case has 999 ms and 900 us: the time is cut to milliseconds, not rounded, or the
    // line would read 2000-01-01T00:00:00.000Z. Its name shows that quotes are escaped.
    const Case cases[] = {
        {sys_days{2026y / January / 31} + 18h + 4min + 5s + 123ms, "_Pause_Game",
         R"({"time":"2026-01-31T18:04:05.123Z","name":"_Pause_Game"})"},
        {sys_days{1999y / December / 31} + 23h + 59min + 59s + 999ms + 900us, "a \"b\"",
         R"({"time":"1999-12-31T23:59:59.999Z","name":"a \"b\""})"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(analytics_service::EventLine({c.time, c.name}), c.line);
    }
}

TEST(AnalyticsService, FileSinkAppendsOneFlushedLinePerEvent) {
    TempFolder folder;
    const auto file = folder.Path() / "new folder" / "events.jsonl";
    AnalyticsService service;
    // The event carries the current time, so the test can check only the shape of the time, not
    // its value.
    const std::regex line(
        R"(\{"time":"\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z","name":"_Pause_Game"\})");
    {
        auto sink = std::make_shared<FileEventSink>(file);
        service.AddSink(sink);
        service.RecordEvent("_Pause_Game");
        // Read while the sink is still open: the line is on disk.
        ASSERT_TRUE(sink->WaitUntilWritten(testsupport::kWriteWait));
        const auto lines = ReadLines(file);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_TRUE(std::regex_match(lines[0], line)) << lines[0];
        // Detaching the sink and leaving the block drops the references to it, so the first sink
        // is gone before the second opens the same file.
        service.RemoveSink(sink);
    }
    // A later run appends to what is there.
    auto later = std::make_shared<FileEventSink>(file);
    service.AddSink(later);
    service.RecordEvent("_Car Selection");
    ASSERT_TRUE(later->WaitUntilWritten(testsupport::kWriteWait));
    EXPECT_EQ(ReadBack(file).names, (std::vector<std::string>{"_Pause_Game", "_Car Selection"}));
}

TEST(AnalyticsService, FileThatCannotBeOpenedDropsEventsWithOneWarning) {
    TempFolder folder;
    // Captures the log before the sink exists, so that a warning given while it opens the file is
    // caught too.
    engine::LogCapture log;
    AnalyticsService service;
    // A folder stands where the file should be.
    service.AddSink(std::make_shared<FileEventSink>(folder.Path()));
    service.RecordEvent("lost");
    const auto lines = log.Sink().Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, engine::LogLevel::Warning);
    EXPECT_NE(lines[0].text.find(folder.Path().string()), std::string::npos) << lines[0].text;
}

// A full disk: one error line per run of failures, and once space returns every event
// recorded after it is in the file again, an event cut short by the full disk counted apart.
TEST(AnalyticsService, AFullDiskIsReportedOnceAndTheFileResumesWhenSpaceReturns) {
    TempFolder folder;
    const auto file = folder.Path() / "events.jsonl";
    testsupport::FullDisk disk;
    engine::LogCapture log;
    AnalyticsService service;
    auto sink = std::make_shared<FileEventSink>(file, disk.Writer());
    service.AddSink(sink);
    service.RecordEvent("before");
    // The disk changes only between writes: the sink's thread has written what came before.
    ASSERT_TRUE(sink->WaitUntilWritten(testsupport::kWriteWait));
    disk.Full(true, true);
    for (int i = 0; i < 2000; ++i) {
        service.RecordEvent("lost");
    }
    // The wait succeeds although the events do not reach the file: one that was dropped counts as
    // dealt with. Without the wait, some of the lost events could be written once space returns,
    // and the count of 2000 would be off.
    ASSERT_TRUE(sink->WaitUntilWritten(testsupport::kWriteWait));
    disk.Full(false);
    service.RecordEvent("after");
    ASSERT_TRUE(sink->WaitUntilWritten(testsupport::kWriteWait));

    const std::string name = '"' + file.string() + '"';
    const std::vector<engine::LogLine> lines = log.Sink().Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].level, engine::LogLevel::Error);
    EXPECT_EQ(lines[0].text, "Cannot write the analytics events file " + name +
                                 " (No space left on device); its events are dropped until it "
                                 "can be written again");
    EXPECT_EQ(lines[1].text,
              "The analytics events file " + name + " is written again; 2000 events were dropped");
    const auto contents = ReadBack(file);
    // The event cut short is among the 2000 dropped, and its partial line is the one damaged line.
    // Since "after" reads back whole, the partial line was ended before writing went on.
    EXPECT_EQ(contents.names, (std::vector<std::string>{"before", "after"}));
    EXPECT_EQ(contents.damagedLines, 1);
}

// Anything but a regular file in the events file's place (a FIFO nobody reads, a device) is
// never opened for writing, so nothing waits on it: one warning, even with the log off.
TEST(AnalyticsService, AFileSinkRefusesAFifoOrADeviceWithOneWarning) {
    SKIP_IN_BROWSER_BUILD("FIFOs or devices");
    TempFolder folder;
    const std::filesystem::path fifo = folder.Path() / "events.jsonl";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    for (const std::filesystem::path& file : {fifo, std::filesystem::path("/dev/full")}) {
        SCOPED_TRACE(file.string());
        engine::LogCapture log;
        // The capture still gets the warning with logging turned off, so a sink that records
        // nothing is not silent about it.
        engine::Log::SetEnabled(false);
        AnalyticsService service;
        auto sink = std::make_shared<FileEventSink>(file);
        service.AddSink(sink);
        for (int i = 0; i < 100; ++i) {
            service.RecordEvent("_Pause_Game");
        }
        EXPECT_TRUE(sink->WaitUntilWritten(testsupport::kWriteWait));
        const auto lines = log.Sink().Lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].text, "Cannot open the analytics events file \"" + file.string() +
                                     "\" (is not a regular file); its events are dropped");
    }
    // The status of the path itself shows that the FIFO is still there, neither removed nor
    // replaced by a regular file.
    EXPECT_EQ(std::filesystem::symlink_status(fifo).type(), std::filesystem::file_type::fifo);
}

// The game's own sinks on a stuck disk: thousands of lines and events go by, and the quit's
// wait gives up, saying so, instead of hanging.
TEST(AnalyticsService, TheEventsAndLogSinksNeverWaitForAStuckDisk) {
    SKIP_WITHOUT_THREADS();
    TempFolder folder;
    StuckDisk disk;
    engine::LogCapture capture;
    auto events = std::make_shared<analytics_service::FileEventSink>(folder.Path() / "events.jsonl",
                                                                     disk.Writer());
    analytics_service::AnalyticsService service;
    service.AddSink(events);
    auto log = std::make_shared<engine::FileLogSink>(folder.Path() / "game.log", disk.Writer());
    engine::Log::AddSink(log);
    // Three times what a writer holds, so that both queues overflow while the disk is stuck; the
    // loop must still finish.
    for (int i = 0; i < 3 * static_cast<int>(engine::AppendWriter::kCapacity); ++i) {
        service.RecordEvent("_Pause_Game");
        engine::Log::Info("a line");
    }
    EXPECT_FALSE(events->WaitBeforeQuit(std::chrono::milliseconds{10}));
    const std::vector<engine::LogLine> lines = capture.Sink().Lines();
    // The loop itself logged 3 * kCapacity lines, so the one left over is the message about giving
    // up.
    ASSERT_EQ(lines.size() - 3 * engine::AppendWriter::kCapacity, 1u);
    EXPECT_TRUE(lines.back().text.starts_with(
        "Gave up after 10 ms waiting for the analytics events file \"" +
        (folder.Path() / "events.jsonl").string() + "\"; "))
        << lines.back().text;
    EXPECT_FALSE(log->WaitUntilWritten(std::chrono::milliseconds{10}));
    engine::Log::RemoveSink(log);
    disk.Free();
    EXPECT_TRUE(events->WaitUntilWritten(testsupport::kWriteWait));
    EXPECT_TRUE(log->WaitUntilWritten(testsupport::kWriteWait));
    // The newest waiting events made it, the oldest waiting ones made way for them.
    const std::vector<std::string> written = ReadBack(folder.Path() / "events.jsonl").names;
    // Of the 3 * kCapacity events recorded, a full queue of kCapacity survives; the room up to
    // twice that allows for events the writer had already taken when the disk stuck.
    EXPECT_GE(written.size(), engine::AppendWriter::kCapacity);
    EXPECT_LT(written.size(), 2 * engine::AppendWriter::kCapacity);
}

TEST(AnalyticsService, OddNamesComeBackFromTheFileAsRecorded) {
    // `readBack` differs from `name` only where the name is not valid UTF-8.
    struct Case {
        std::string name;
        std::string readBack;
    };
    const std::string longError =
        "Interstitial ad failed to load an ad with error : Code: 3, Message: No ad to show. " +
        std::string(5000, 'x');
    // The control-character case gives its length, 8, because a string built from the literal
    // alone would end at its leading NUL. The path case ends in a backslash, which must not escape
    // the closing quote. Each bad byte gets its own U+FFFD, so the three bytes of the surrogate
    // come back as three.
    const std::vector<Case> cases = {
        {"", ""},
        {"Interstitial ad paid 120000 USD.", "Interstitial ad paid 120000 USD."},
        {"say \"hi\"", "say \"hi\""},
        {R"(C:\games\drift\)", R"(C:\games\drift\)"},
        {"two\nlines\r\nand\ttab", "two\nlines\r\nand\ttab"},
        {std::string("\0\x01\x1f\x7f end", 8), std::string("\0\x01\x1f\x7f end", 8)},
        {"{\"name\": \"inner\"}", "{\"name\": \"inner\"}"},
        {"caf\xc3\xa9 \xe2\x9c\x93 \xf0\x9f\x9a\x97", "caf\xc3\xa9 \xe2\x9c\x93 \xf0\x9f\x9a\x97"},
        {longError, longError},
        // Bytes that are not UTF-8 cannot be JSON text; each one is replaced by U+FFFD.
        {"bad \xff\xc3 byte", "bad \xef\xbf\xbd\xef\xbf\xbd byte"},
        {"surrogate \xed\xa0\x80", "surrogate \xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},
    };
    TempFolder folder;
    const auto file = folder.Path() / "events.jsonl";
    AnalyticsService service;
    auto sink = std::make_shared<FileEventSink>(file);
    service.AddSink(sink);
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        service.RecordEvent(c.name);
        expected.push_back(c.readBack);
    }
    ASSERT_TRUE(sink->WaitUntilWritten(testsupport::kWriteWait));
    // One line per event even for the name with line breaks: they are written as escapes, or that
    // name would spread over several lines.
    EXPECT_EQ(ReadLines(file).size(), cases.size());
    const auto contents = ReadBack(file);
    EXPECT_EQ(contents.damagedLines, 0);
    EXPECT_EQ(contents.names, expected);
}

TEST(AnalyticsService, EventsFromEightThreadsAreAllKeptWholeAndInOrder) {
    SKIP_WITHOUT_THREADS();
    constexpr int kThreads = 8;
    constexpr int kEventsEach = 400;
    TempFolder folder;
    const auto file = folder.Path() / "events.jsonl";
    AnalyticsService service;
    auto memory = std::make_shared<MemoryEventSink>();
    service.AddSink(memory);
    auto sink = std::make_shared<FileEventSink>(file);
    service.AddSink(sink);

    // Long names, so that a line written in pieces would show.
    const auto name = [](int thread, int event) {
        return "thread " + std::to_string(thread) + " event " + std::to_string(event) + " " +
               std::string(200, static_cast<char>('a' + thread));
    };
    // Holds every thread until all eight have arrived, so that they record at the same time rather
    // than one after another.
    std::latch start(kThreads);
    {
        // Leaving the block joins the threads, so the names are read only after every event is
        // recorded.
        testsupport::JoinedThreads threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([&, t] {
                start.arrive_and_wait();
                for (int e = 0; e < kEventsEach; ++e) {
                    service.RecordEvent(name(t, e));
                }
            });
        }
    }

    const std::vector<std::string> names = memory->Names();
    ASSERT_EQ(names.size(), static_cast<std::size_t>(kThreads * kEventsEach));
    // Each thread's events arrive whole and in the order that thread recorded them.
    std::vector<int> next(kThreads, 0);
    for (const std::string& n : names) {
        std::istringstream words(n);
        std::string word;
        int thread = -1;
        // For "thread 3 event 17 ddd..." this reads 3; the name must then equal the one built from
        // next[3], which is 17 if none of that thread's earlier events was lost or swapped.
        words >> word >> thread;
        ASSERT_TRUE(thread >= 0 && thread < kThreads) << n;
        EXPECT_EQ(n, name(thread, next[thread]++));
    }
    EXPECT_EQ(next, std::vector<int>(kThreads, kEventsEach));

    ASSERT_TRUE(sink->WaitUntilWritten(testsupport::kWriteWait));
    const auto contents = ReadBack(file);
    EXPECT_EQ(contents.damagedLines, 0);
    // The file must match the memory sink event for event, so both sinks got the same order across
    // threads, not just within each.
    EXPECT_EQ(contents.names, names);
}

}  // namespace
