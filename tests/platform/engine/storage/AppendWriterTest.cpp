/*
 * Checks how an AppendWriter behaves while its disk is stuck, using a disk that the test holds and
 * frees, a waiting limit of four lines, and a collector for the reports the writer makes.
 */
#include "platform/engine/storage/AppendWriter.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/engine/storage/Log.h"
#include "support/Files.h"
#include "support/Platform.h"
#include "support/StuckDisk.h"

// A disk that sticks holds up the writer's thread only: callers go on, the oldest lines make
// way for new ones and are counted, and a quit waits a bounded time.
namespace {

namespace fs = std::filesystem;
using testsupport::ReadLines;
using testsupport::StuckDisk;
using testsupport::TempFolder;

struct Reports {
    // The returned function keeps a pointer to this object, so the object must outlive the writer.
    // The lock lets reports arrive on another thread while the test reads them.
    engine::AppendWriter::Report Taker() {
        return [this](engine::LogLevel, const std::string& text) {
            std::lock_guard lock(mutex);
            lines.push_back(text);
        };
    }
    std::vector<std::string> Lines() {
        std::lock_guard lock(mutex);
        return lines;
    }
    std::mutex mutex;
    std::vector<std::string> lines;
};

TEST(AppendWriter, AStuckDiskHoldsUpNoCallerAndTheOldestWaitingLinesMakeWay) {
    SKIP_WITHOUT_THREADS();
    TempFolder folder;
    const fs::path file = folder.Path() / "lines.txt";
    StuckDisk disk;
    Reports reports;
    {
        engine::AppendWriter writer(file, "the test file", "line", reports.Taker(), disk.Writer(),
                                    4);
        writer.Append("first\n");
        // The disk must hold "first" before more lines are added; still waiting, it would count
        // against the limit of four.
        ASSERT_TRUE(disk.Holding());
        for (int i = 0; i < 10; ++i) {
            writer.Append("line " + std::to_string(i) + "\n");
        }
        EXPECT_EQ(writer.DroppedLines(), 6);
        EXPECT_FALSE(writer.WaitBeforeQuit(std::chrono::milliseconds{20}));
        EXPECT_EQ(reports.Lines(),
                  std::vector<std::string>{"Gave up after 20 ms waiting for the test file; 5 lines "
                                           "not yet written may be lost"});
        disk.Free();
        EXPECT_TRUE(writer.WaitUntilWritten(testsupport::kWriteWait));
    }
    EXPECT_EQ(ReadLines(file),
              (std::vector<std::string>{"first", "line 6", "line 7", "line 8", "line 9"}));
    EXPECT_EQ(reports.Lines().back(),
              "The test file fell behind a slow disk; 6 lines were dropped");
}

}  // namespace
