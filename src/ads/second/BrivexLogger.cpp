/*
 * Supplies the second facade's log sink and sends a milestone only when BrivexEventName yields a
 * name.
 */
#include "ads/second/BrivexLogger.h"

#include "ads/second/Logging.h"

namespace second {

void SecondSenderLines::Log(std::string_view line) {
    Logging::Log(line);
}

void BrivexLogger::LogSender(Brivex_Events Log) {
    if (const auto name = BrivexEventName(Log)) {
        LogGAEvent(*name);
    }
}

}  // namespace second
