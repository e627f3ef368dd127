#pragma once

#include <cstdint>
#include <string_view>

#include "ads/second/Brivex_Events.h"

namespace second {

/// The second facade's analytics sender: the live sender's operations, with "GR >> " lines
/// in the second facade's switchable log and "Admob" names for the ad milestones.
class BrivexLogger final {
  public:
    BrivexLogger() = delete;

    /// Records an event named `log`, exactly as given, after writing "GR >> " + `log`.
    static void LogGAEvent(std::string_view log);
    /// The milestone's name through LogGAEvent; the reward milestones send nothing.
    static void LogSender(Brivex_Events Log);
    static void MissionOrLevelStartedEventLog(std::string_view GameMode, std::int32_t LevelNumber);
    static void MissionOrLevelFailEventLog(std::string_view GameMode, std::int32_t LevelNumber);
    static void MissionOrLevelCompletedEventLog(std::string_view GameMode,
                                                std::int32_t LevelNumber);
};

}  // namespace second
