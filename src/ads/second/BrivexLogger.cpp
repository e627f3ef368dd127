#include "ads/second/BrivexLogger.h"

#include <string>

#include "ads/second/Logging.h"
#include "platform/analytics_service/AnalyticsService.h"

namespace second {

namespace {

constexpr std::string_view kLogPrefix = "GR >> ";

void Record(std::string_view name) {
    analytics_service::AnalyticsService::Instance().RecordEvent(name);
}

void LevelEvent(std::string_view outcome, std::string_view GameMode, std::string_view logLevel,
                std::int32_t LevelNumber) {
    const std::string number = std::to_string(LevelNumber);
    const std::string head = std::string(outcome) + std::string(GameMode);
    Logging::Log(std::string(kLogPrefix) + head + std::string(logLevel) + number);
    Record(head + "_Level_" + number);
}

}  // namespace

void BrivexLogger::LogGAEvent(std::string_view log) {
    Logging::Log(std::string(kLogPrefix) + std::string(log));
    Record(log);
}

void BrivexLogger::LogSender(Brivex_Events Log) {
    if (const auto name = BrivexEventName(Log)) {
        LogGAEvent(*name);
    }
}

void BrivexLogger::MissionOrLevelStartedEventLog(std::string_view GameMode,
                                                 std::int32_t LevelNumber) {
    LevelEvent("LevelStarted_", GameMode, "_Level_", LevelNumber);
}

void BrivexLogger::MissionOrLevelFailEventLog(std::string_view GameMode, std::int32_t LevelNumber) {
    LevelEvent("LevelFail_", GameMode, "_Level_Number_", LevelNumber);
}

void BrivexLogger::MissionOrLevelCompletedEventLog(std::string_view GameMode,
                                                   std::int32_t LevelNumber) {
    LevelEvent("LevelComplete_", GameMode, "_Level_", LevelNumber);
}

}  // namespace second
