/*
 * Provides the live sender's log sink and drops milestones for which AdmobEventName has no name.
 */
#include "analytics/Admob_LogHelper.h"

#include "analytics/Logging.h"

void LiveSenderLines::Log(std::string_view line) {
    Logging::Log(line);
}

void Admob_LogHelper::LogSender(AdmobEvents Log) {
    if (const auto name = AdmobEventName(Log)) {
        LogGAEvent(*name);
    }
}
