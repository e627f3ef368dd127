#pragma once

#include <chrono>
#include <filesystem>
#include <memory>

namespace engine {
class FileLogSink;
}
namespace analytics_service {
class FileEventSink;
}

namespace app {

/// The stored preferences in the player's data folder.
std::filesystem::path PreferencesFile(const std::filesystem::path& dataDir);
/// Every event the game records, one JSON line each, for the publisher to audit.
std::filesystem::path EventsFile(const std::filesystem::path& dataDir);

/// The debug log's and the analytics events' files, written from writer threads.
struct LogAndEvents {
    /// How long, in all, the program waits at quit for both files to take their last lines.
    static constexpr std::chrono::milliseconds kQuitWait{2000};

    /// Waits up to kQuitWait for both; says on stderr what may be lost when it gives up.
    void WaitBeforeQuit() const;

    std::shared_ptr<engine::FileLogSink> log;
    std::shared_ptr<analytics_service::FileEventSink> events;
};
/// Sends the log to stderr and to the debug log in the data folder, and the analytics events
/// to their file there.
LogAndEvents OpenLogAndEvents(const std::filesystem::path& dataDir);

}  // namespace app
