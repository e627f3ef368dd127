/*
 * Names files in the player's data folder and connects the log and the analytics events to theirs.
 * OpenLogAndEvents shares each file sink with the struct it returns, so WaitBeforeQuit later waits
 * on the same sinks.
 */
#include "app/PlayerFiles.h"

#include "platform/analytics_service/AnalyticsService.h"
#include "platform/engine/storage/Log.h"

#include <algorithm>

namespace app {

std::filesystem::path PreferencesFile(const std::filesystem::path& dataDir) {
    return dataDir / "preferences.dat";
}

std::filesystem::path EventsFile(const std::filesystem::path& dataDir) {
    return dataDir / "analytics-events.jsonl";
}

LogAndEvents OpenLogAndEvents(const std::filesystem::path& dataDir) {
    // Added before the files are opened, so lines logged meanwhile can already reach stderr.
    engine::Log::AddSink(std::make_shared<engine::StderrLogSink>());
    LogAndEvents files{std::make_shared<engine::FileLogSink>(dataDir / "driftgame.log"),
                       std::make_shared<analytics_service::FileEventSink>(EventsFile(dataDir))};
    engine::Log::AddSink(files.log);
    analytics_service::AnalyticsService::Instance().AddSink(files.events);
    return files;
}

void LogAndEvents::WaitBeforeQuit() const {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + kQuitWait;
    // The events first: their last lines may still add lines to the log.
    events->WaitBeforeQuit(kQuitWait);
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    // Both waits share one deadline: if the events took 1500 ms the log gets about 500, and an
    // overrun gives 0 rather than a negative wait.
    log->WaitBeforeQuit(std::max(left, std::chrono::milliseconds{0}));
}

}  // namespace app
