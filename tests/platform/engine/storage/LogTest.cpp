/*
 * Drives the process-wide log from its static functions and checks what comes out at the sinks:
 * the lines a LogCapture remembers, the stderr text GoogleTest captures, and the file a
 * FileLogSink fills. The sink list and the on/off switch are shared by all the tests, so a test
 * takes out the sinks it adds, and a LogCapture puts the switch back when it ends. The file sink
 * writes from a thread of its own, so WaitUntilWritten has to come before the file or the sink's
 * stderr messages are read. The later tests cover a failing file, the switch, and many threads
 * writing at once.
 */
#include "platform/engine/storage/Log.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>
#include "support/Files.h"
#include "support/FullDisk.h"
#include "support/Platform.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <latch>
#include <map>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::LogLevel;

using testsupport::ReadLines;
using testsupport::TempFolder;

// Ties a log function to what two kinds of sink must show: a memory sink keeps `level` and the
// bare `text` apart, while stderr and the file get `expectedLine` with the prefix joined on.
struct LevelCase {
    void (*write)(std::string_view);
    LogLevel level;
    std::string text;
    std::string expectedLine;
};

// The order counts: the first test writes the rows from top to bottom and compares the captured
// lines with them index by index.
const std::vector<LevelCase> kLevels = {
    {engine::Log::Info, LogLevel::Info, "Lap started", "[info] Lap started"},
    {engine::Log::Warning, LogLevel::Warning, "Tyres overheating", "[warning] Tyres overheating"},
    {engine::Log::Error, LogLevel::Error, "Car lost", "[error] Car lost"},
};

TEST(Log, EachLevelReachesEverySinkWithItsPrefix) {
    SKIP_IN_BROWSER_BUILD("stderr of its own to redirect");
    TempFolder folder;
    const fs::path file = folder.Path() / "game.log";
    engine::LogCapture capture;
    auto fileSink = std::make_shared<engine::FileLogSink>(file);
    auto stderrSink = std::make_shared<engine::StderrLogSink>();
    engine::Log::AddSink(fileSink);
    engine::Log::AddSink(stderrSink);

    // Capturing has to begin before the first write; GetCapturedStderr then returns the text and
    // gives stderr back.
    testing::internal::CaptureStderr();
    for (const LevelCase& c : kLevels) {
        c.write(c.text);
    }
    ASSERT_TRUE(fileSink->WaitUntilWritten(testsupport::kWriteWait));
    const std::string printed = testing::internal::GetCapturedStderr();
    engine::Log::RemoveSink(stderrSink);
    engine::Log::RemoveSink(fileSink);
    // The log has let go of the sink by now; this gives up the test's own reference before the
    // file is read back.
    fileSink.reset();

    std::string expectedPrinted;
    std::vector<std::string> expectedFile;
    for (const LevelCase& c : kLevels) {
        expectedPrinted += c.expectedLine + "\n";
        expectedFile.push_back(c.expectedLine);
    }
    EXPECT_EQ(printed, expectedPrinted);
    EXPECT_EQ(ReadLines(file), expectedFile);
    const std::vector<engine::LogLine> lines = capture.Sink().Lines();
    // A fatal check, because the loop below indexes `lines` by the size of kLevels.
    ASSERT_EQ(lines.size(), kLevels.size());
    for (std::size_t i = 0; i < kLevels.size(); ++i) {
        EXPECT_EQ(lines[i].level, kLevels[i].level);
        EXPECT_EQ(lines[i].text, kLevels[i].text);
    }
}

// Neither "player" nor "logs" exists at first, so the first pass needs the sink to make both
// folders. The second pass opens the same file with a new sink, and `expected`, which lives
// outside the loop, then holds both lines: a sink that truncated the file would leave just the
// second.
TEST(Log, FileSinkCreatesItsFolderAndAppendsToEarlierRuns) {
    TempFolder folder;
    const fs::path file = folder.Path() / "player" / "logs" / "game.log";
    std::vector<std::string> expected;
    for (const char* run : {"first run", "second run"}) {
        auto sink = std::make_shared<engine::FileLogSink>(file);
        engine::LogCapture capture;
        engine::Log::AddSink(sink);
        engine::Log::Info(run);
        // On disk while the sink is still open: a crash would not lose it.
        ASSERT_TRUE(sink->WaitUntilWritten(testsupport::kWriteWait));
        expected.push_back(std::string("[info] ") + run);
        EXPECT_EQ(ReadLines(file), expected);
        engine::Log::RemoveSink(sink);
    }
}

// A full disk: the game keeps logging to its other sinks, stderr hears once per run of
// failures, and the file takes lines again, each on a line of its own, once space returns.
TEST(Log, AFullDiskIsReportedOnceOnStderrAndTheFileResumesWhenSpaceReturns) {
    SKIP_IN_BROWSER_BUILD("stderr of its own to redirect");
    TempFolder folder;
    const fs::path file = folder.Path() / "game.log";
    testsupport::FullDisk disk;
    engine::LogCapture capture;
    // The sink writes through the FullDisk's writer, so disk.Full() decides from here on whether
    // its writes succeed.
    auto sink = std::make_shared<engine::FileLogSink>(file, disk.Writer());
    engine::Log::AddSink(sink);
    // The disk changes only between writes: the sink's thread has written what came before.
    const auto diskFull = [&](bool full, bool cutsLinesShort = false) {
        ASSERT_TRUE(sink->WaitUntilWritten(testsupport::kWriteWait));
        disk.Full(full, cutsLinesShort);
    };
    testing::internal::CaptureStderr();
    engine::Log::Info("before");
    // With cutsLinesShort a failing write still leaves the start of its line behind: of "[info]
    // cut short" the file keeps "[info] c".
    diskFull(true, true);
    engine::Log::Info("cut short");
    engine::Log::Info("lost 1");
    engine::Log::Info("lost 2");
    diskFull(false);
    engine::Log::Info("after");
    // One line got through in between, so this is a new run of failures: the error is printed
    // again and the count of dropped lines starts over at 1.
    diskFull(true);
    engine::Log::Info("lost again");
    diskFull(false);
    engine::Log::Info("after again");
    ASSERT_TRUE(sink->WaitUntilWritten(testsupport::kWriteWait));
    const std::string printed = testing::internal::GetCapturedStderr();
    engine::Log::RemoveSink(sink);

    const std::string name = '"' + file.string() + '"';
    // Two messages for each run of failures, one when it begins and one when it ends. The first
    // count is 3 because "cut short" is dropped along with "lost 1" and "lost 2", although its
    // first 8 characters reached the file.
    EXPECT_EQ(printed, "[error] Cannot write the log file " + name +
                           " (No space left on device); its lines are dropped until it can be "
                           "written again\n"
                           "[warning] The log file " +
                           name +
                           " is written again; 3 lines were dropped\n"
                           "[error] Cannot write the log file " +
                           name +
                           " (No space left on device); its lines are dropped until it can be "
                           "written again\n"
                           "[warning] The log file " +
                           name + " is written again; 1 line was dropped\n");
    // The fragment stays, and "[info] after" is not glued to it: the broken line has to be ended
    // before the next one is written.
    EXPECT_EQ(ReadLines(file), (std::vector<std::string>{"[info] before", "[info] c",
                                                         "[info] after", "[info] after again"}));
    // Seven calls to Info, seven lines: the sink's own messages about the disk go to stderr and
    // not back through the log, where they would show up here.
    EXPECT_EQ(capture.Sink().Lines().size(), 7u);
}

// Anything but a regular file in the log file's place (a FIFO nobody reads, a device) is
// never opened for writing, so nothing waits on it: one line on stderr, and the game goes on.
TEST(Log, AFileSinkRefusesAFifoOrADeviceWithOneLineOnStderr) {
    SKIP_IN_BROWSER_BUILD("FIFOs or devices");
    TempFolder folder;
    const fs::path fifo = folder.Path() / "game.log";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    // /dev/null would take any write and /dev/full would refuse it for lack of space, so getting
    // the same message for both shows that the file's type decides, not the result of a write.
    for (const fs::path& file : {fifo, fs::path("/dev/full"), fs::path("/dev/null")}) {
        SCOPED_TRACE(file.string());
        engine::LogCapture capture;
        // Begins before the sink is made, so the message is caught whether the sink looks at the
        // file when constructed or at its first line.
        testing::internal::CaptureStderr();
        auto sink = std::make_shared<engine::FileLogSink>(file);
        engine::Log::AddSink(sink);
        for (int i = 0; i < 100; ++i) {
            engine::Log::Warning("line " + std::to_string(i));
        }
        // Dropped lines must not count as still waiting, or this would run into its time limit.
        EXPECT_TRUE(sink->WaitUntilWritten(testsupport::kWriteWait));
        const std::string printed = testing::internal::GetCapturedStderr();
        engine::Log::RemoveSink(sink);
        EXPECT_EQ(printed, "[error] Cannot open the log file \"" + file.string() +
                               "\" (is not a regular file), its lines are dropped\n");
        EXPECT_EQ(capture.Sink().Lines().size(), 100u);
    }
    // symlink_status looks at the path without opening it. The type must still be a FIFO: the sink
    // may not have replaced it with a file of its own.
    EXPECT_EQ(fs::symlink_status(fifo).type(), fs::file_type::fifo);
}

TEST(Log, SwitchedOffItWritesNothingFromAnyThreadUntilSwitchedOn) {
    SKIP_WITHOUT_THREADS();
    engine::LogCapture capture;
    engine::Log::SetEnabled(false);
    EXPECT_FALSE(engine::Log::Enabled());
    for (const LevelCase& c : kLevels) {
        c.write(c.text);
    }
    // Joined at once, so the thread's call is over before the capture is checked.
    std::thread([] { engine::Log::Error("from a network thread"); }).join();
    EXPECT_TRUE(capture.Sink().Lines().empty());

    engine::Log::SetEnabled(true);
    engine::Log::Info("back on");
    // Exactly one line: the four calls made while the log was off are gone, not held back and
    // delivered now.
    EXPECT_EQ(capture.Sink().Lines().size(), 1u);
    EXPECT_TRUE(capture.Contains("back on"));
}

// Faults of the player's files are heard whatever the switch says: the start-up screen turns
// the game's own lines off, never these.
TEST(Log, FileFaultsReachEverySinkWithTheSwitchOff) {
    SKIP_IN_BROWSER_BUILD("stderr of its own to redirect");
    engine::LogCapture capture;
    auto stderrSink = std::make_shared<engine::StderrLogSink>();
    engine::Log::AddSink(stderrSink);
    // Has to come after the LogCapture, which switches the log on when it is made.
    engine::Log::SetEnabled(false);
    testing::internal::CaptureStderr();
    engine::Log::Error("a game line");
    engine::Log::FileFault(LogLevel::Error, "Cannot save preferences");
    const std::string printed = testing::internal::GetCapturedStderr();
    engine::Log::RemoveSink(stderrSink);
    EXPECT_EQ(printed, "[error] Cannot save preferences\n");
    ASSERT_EQ(capture.Sink().Lines().size(), 1u);
    EXPECT_EQ(capture.Sink().Lines()[0].text, "Cannot save preferences");
    // The fault got past the switch without turning it on.
    EXPECT_FALSE(engine::Log::Enabled());
}

// The inner capture starts with the log off, turns it on for its lifetime and puts it back to off,
// so "while off" is missing from the outer list. The outer capture also hears what is logged
// during the inner one's life.
TEST(Log, CaptureSeesItsOwnLifetimeAndPutsTheSwitchBack) {
    engine::LogCapture outer;
    engine::Log::Info("before");
    engine::Log::SetEnabled(false);
    {
        engine::LogCapture inner;
        EXPECT_TRUE(engine::Log::Enabled());
        engine::Log::Info("during");
        engine::Log::Info("during");
        EXPECT_EQ(inner.Count("during"), 2);
        EXPECT_FALSE(inner.Contains("before"));
    }
    EXPECT_FALSE(engine::Log::Enabled());
    engine::Log::Info("while off");
    engine::Log::SetEnabled(true);
    engine::Log::Info("after");

    std::vector<std::string> texts;
    for (const engine::LogLine& line : outer.Sink().Lines()) {
        texts.push_back(line.text);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"before", "during", "during", "after"}));
    outer.Sink().Clear();
    EXPECT_TRUE(outer.Sink().Lines().empty());
}

/// Keeps lines without a lock of its own: only the log's lock keeps it whole.
class UnlockedSink final : public engine::LogSink {
  public:
    void Write(LogLevel, std::string_view text) override {
        // `inside` is above 0 on entry just when another call is still running: a second call
        // overlapping a first reads 1 and adds 1 to `overlaps`. The counters are plain ints, so
        // they rely on the same serialising that they check.
        overlaps += inside++ > 0 ? 1 : 0;
        lines.emplace_back(text);
        --inside;
    }
    std::vector<std::string> lines;
    int inside = 0;
    int overlaps = 0;
};

TEST(Log, LinesFromManyThreadsArriveWholeAndInTheirOrder) {
    SKIP_WITHOUT_THREADS();
    constexpr int kThreads = 8;
    constexpr int kLinesEach = 400;
    // Long lines make a torn write likely to show if the sinks were not serialised.
    auto text = [](int thread, int line) {
        return "thread " + std::to_string(thread) + " line " + std::to_string(line) + " " +
               std::string(200, static_cast<char>('a' + thread));
    };
    // Maps the full text of all 8 * 400 = 3200 lines to its thread and index. A line that is torn
    // or mixed with another matches no key.
    std::map<std::string, std::pair<int, int>> expected;
    for (int t = 0; t < kThreads; ++t) {
        for (int i = 0; i < kLinesEach; ++i) {
            expected[text(t, i)] = {t, i};
        }
    }

    TempFolder folder;
    const fs::path file = folder.Path() / "game.log";
    // First in line, so no other sink's own lock lines the threads up before it.
    auto unlockedSink = std::make_shared<UnlockedSink>();
    auto fileSink = std::make_shared<engine::FileLogSink>(file);
    engine::Log::AddSink(unlockedSink);
    engine::Log::AddSink(fileSink);
    engine::LogCapture capture;
    {
        // Counts the eight writers and the thread that adds and removes sinks, so all nine set off
        // together.
        std::latch start(kThreads + 1);
        // Declared after the latch and so destroyed before it, since the threads hold a reference
        // to `start`.
        testsupport::JoinedThreads threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([t, &start, &text] {
                start.arrive_and_wait();
                for (int i = 0; i < kLinesEach; ++i) {
                    engine::Log::Warning(text(t, i));
                }
            });
        }
        // Sinks come and go (a test's capture, a log file reopened) while others write.
        threads.emplace_back([&start] {
            start.arrive_and_wait();
            for (int i = 0; i < 200; ++i) {
                auto passing = std::make_shared<engine::MemoryLogSink>();
                engine::Log::AddSink(passing);
                engine::Log::RemoveSink(passing);
            }
        });
    }
    engine::Log::RemoveSink(unlockedSink);
    engine::Log::RemoveSink(fileSink);
    // The sink has already left the log here, so this also checks that lines it accepted before
    // its removal are still written.
    ASSERT_TRUE(fileSink->WaitUntilWritten(testsupport::kWriteWait));
    fileSink.reset();

    auto expectWholeAndOrdered = [&](const std::vector<std::string>& seen) {
        std::vector<int> next(kThreads, 0);
        for (const std::string& line : seen) {
            auto it = expected.find(line);
            ASSERT_NE(it, expected.end()) << "torn line: " << line.substr(0, 40);
            auto [thread, index] = it->second;
            EXPECT_EQ(index, next[thread]);
            // Set from the index found rather than counted up, so one missing line gives one
            // failure and not one for every line after it.
            next[thread] = index + 1;
        }
        // Catches lines missing at the end, which the order check in the loop cannot see.
        EXPECT_EQ(next, std::vector<int>(kThreads, kLinesEach));
    };
    EXPECT_EQ(unlockedSink->overlaps, 0);
    expectWholeAndOrdered(unlockedSink->lines);

    std::vector<std::string> remembered;
    for (const engine::LogLine& line : capture.Sink().Lines()) {
        remembered.push_back(line.text);
    }
    expectWholeAndOrdered(remembered);

    std::vector<std::string> written;
    for (const std::string& line : ReadLines(file)) {
        ASSERT_TRUE(line.starts_with("[warning] ")) << line.substr(0, 40);
        // The keys of `expected` have no prefix, so its 10 characters come off before the lookup.
        written.push_back(line.substr(std::string_view("[warning] ").size()));
    }
    expectWholeAndOrdered(written);
}

}  // namespace
