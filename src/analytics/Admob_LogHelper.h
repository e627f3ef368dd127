#pragma once

#include <string_view>

#include "analytics/AdmobEvents.h"
#include "analytics/EventSender.h"

/// The live sender's lines: "Ostrel " + text, in the switchable diagnostic log.
struct LiveSenderLines {
    static constexpr std::string_view kPrefix = "Ostrel ";
    static void Log(std::string_view line);
};

/// The one sender of analytics events of the game. Each operation also writes a line
/// beginning "Ostrel " to the switchable diagnostic log (Logging).
class Admob_LogHelper final : public EventSender<LiveSenderLines> {
  public:
    /// Sends the event name of an ad milestone through LogGAEvent; the reward milestones,
    /// which have none, send and write nothing.
    static void LogSender(AdmobEvents Log);
};
