#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace event_sender {
/// Records the analytics event `name`, exactly as given.
void Record(std::string_view name);
}  // namespace event_sender

/// The operations both analytics senders share: each records an event and writes a line
/// beginning `Lines::kPrefix` through `Lines::Log`, the sender's switchable log. Callable
/// from any thread; it keeps no state.
template <class Lines>
class EventSender {
  public:
    EventSender() = delete;

    /// Records an event named `log`, exactly as given, after writing the prefix + `log`.
    static void LogGAEvent(std::string_view log) {
        Lines::Log(std::string(Lines::kPrefix) + std::string(log));
        event_sender::Record(log);
    }

    /// "LevelStarted_" + GameMode + "_Level_" + LevelNumber.
    static void MissionOrLevelStartedEventLog(std::string_view GameMode, std::int32_t LevelNumber) {
        LevelEvent("LevelStarted_", GameMode, "_Level_", LevelNumber);
    }
    /// "LevelFail_" + GameMode + "_Level_" + LevelNumber; the log line reads "_Level_Number_"
    /// in place of "_Level_".
    static void MissionOrLevelFailEventLog(std::string_view GameMode, std::int32_t LevelNumber) {
        LevelEvent("LevelFail_", GameMode, "_Level_Number_", LevelNumber);
    }
    /// "LevelComplete_" + GameMode + "_Level_" + LevelNumber.
    static void MissionOrLevelCompletedEventLog(std::string_view GameMode,
                                                std::int32_t LevelNumber) {
        LevelEvent("LevelComplete_", GameMode, "_Level_", LevelNumber);
    }

  private:
    // The level events write their own line and record directly: the fail line differs from
    // its event name, so the two cannot go through LogGAEvent.
    static void LevelEvent(std::string_view outcome, std::string_view GameMode,
                           std::string_view logLevel, std::int32_t LevelNumber) {
        const std::string number = std::to_string(LevelNumber);
        const std::string head = std::string(outcome) + std::string(GameMode);
        Lines::Log(std::string(Lines::kPrefix) + head + std::string(logLevel) + number);
        event_sender::Record(head + "_Level_" + number);
    }
};
