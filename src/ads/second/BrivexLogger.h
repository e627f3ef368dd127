#pragma once

#include <string_view>

#include "ads/second/Brivex_Events.h"
#include "analytics/EventSender.h"

namespace second {

/// The second sender's lines: "GR >> " + text, in the second facade's switchable log.
struct SecondSenderLines {
    static constexpr std::string_view kPrefix = "GR >> ";
    static void Log(std::string_view line);
};

/// The second facade's analytics sender: the live sender's operations, with "GR >> " lines
/// in the second facade's switchable log and "Admob" names for the ad milestones.
class BrivexLogger final : public EventSender<SecondSenderLines> {
  public:
    /// The milestone's name through LogGAEvent; the reward milestones send nothing.
    static void LogSender(Brivex_Events Log);
};

}  // namespace second
