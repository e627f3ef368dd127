#pragma once

#include <cstdint>
#include <string_view>

#include "analytics/AdmobEvents.h"

/// The one sender of analytics events of the game. Each operation also writes a line to the
/// switchable diagnostic log (Logging). Callable from any thread; it keeps no state.
class Admob_LogHelper final {
  public:
    Admob_LogHelper() = delete;

    /// Records an event named `log`, exactly as given, after writing "Ostrel " + `log`.
    static void LogGAEvent(std::string_view log);
    /// Sends the event name of an ad milestone through LogGAEvent; the reward milestones,
    /// which have none, send and write nothing.
    static void LogSender(AdmobEvents Log);

    /// "LevelStarted_" + GameMode + "_Level_" + LevelNumber.
    static void MissionOrLevelStartedEventLog(std::string_view GameMode, std::int32_t LevelNumber);
    /// "LevelFail_" + GameMode + "_Level_" + LevelNumber; the log line reads "_Level_Number_"
    /// in place of "_Level_".
    static void MissionOrLevelFailEventLog(std::string_view GameMode, std::int32_t LevelNumber);
    /// "LevelComplete_" + GameMode + "_Level_" + LevelNumber.
    static void MissionOrLevelCompletedEventLog(std::string_view GameMode,
                                                std::int32_t LevelNumber);
};
