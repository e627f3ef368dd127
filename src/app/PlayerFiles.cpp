#include "app/PlayerFiles.h"

#include "platform/analytics_service/AnalyticsService.h"
#include "platform/engine/storage/Log.h"

#include <memory>

namespace app {

std::filesystem::path PreferencesFile(const std::filesystem::path& dataDir) {
    return dataDir / "preferences.dat";
}

std::filesystem::path EventsFile(const std::filesystem::path& dataDir) {
    return dataDir / "analytics-events.jsonl";
}

void OpenLogAndEvents(const std::filesystem::path& dataDir) {
    engine::Log::AddSink(std::make_shared<engine::StderrLogSink>());
    engine::Log::AddSink(std::make_shared<engine::FileLogSink>(dataDir / "driftgame.log"));
    analytics_service::AnalyticsService::Instance().AddSink(
        std::make_shared<analytics_service::FileEventSink>(EventsFile(dataDir)));
}

}  // namespace app
