#include "analytics/Admob_LogHelper.h"

#include <string>

#include "analytics/Logging.h"
#include "platform/analytics_service/AnalyticsService.h"

namespace {

constexpr std::string_view kLogPrefix = "Ostrel ";

void Record(std::string_view name) {
    analytics_service::AnalyticsService::Instance().RecordEvent(name);
}

// The level events write their own line and record directly: the fail line differs from
// its event name, so the two cannot go through LogGAEvent.
void LevelEvent(std::string_view outcome, std::string_view GameMode, std::string_view logLevel,
                std::int32_t LevelNumber) {
    const std::string number = std::to_string(LevelNumber);
    const std::string head = std::string(outcome) + std::string(GameMode);
    Logging::Log(std::string(kLogPrefix) + head + std::string(logLevel) + number);
    Record(head + "_Level_" + number);
}

}  // namespace

void Admob_LogHelper::LogGAEvent(std::string_view log) {
    Logging::Log(std::string(kLogPrefix) + std::string(log));
    Record(log);
}

void Admob_LogHelper::LogSender(AdmobEvents Log) {
    if (const auto name = AdmobEventName(Log)) {
        LogGAEvent(*name);
    }
}

void Admob_LogHelper::MissionOrLevelStartedEventLog(std::string_view GameMode,
                                                    std::int32_t LevelNumber) {
    LevelEvent("LevelStarted_", GameMode, "_Level_", LevelNumber);
}

void Admob_LogHelper::MissionOrLevelFailEventLog(std::string_view GameMode,
                                                 std::int32_t LevelNumber) {
    LevelEvent("LevelFail_", GameMode, "_Level_Number_", LevelNumber);
}

void Admob_LogHelper::MissionOrLevelCompletedEventLog(std::string_view GameMode,
                                                      std::int32_t LevelNumber) {
    LevelEvent("LevelComplete_", GameMode, "_Level_", LevelNumber);
}
