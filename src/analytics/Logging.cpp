/*
 * Holds the mute switch, off at start, and tests it before each message.
 */
#include "analytics/Logging.h"

#include "platform/engine/storage/Log.h"

std::atomic<bool> Logging::muted{false};

void Logging::Log(std::string_view message) {
    if (!muted.load()) {
        engine::Log::Info(message);
    }
}
