/*
 * Writes prefixed log lines, building the text only while isShowLog is set.
 */
#include "menus/DebugModule.h"

#include <string>

#include "platform/engine/storage/Log.h"

void DebugModule::showLog(std::string_view log) const {
    if (isShowLog) {
        engine::Log::Info("Log Module Activate ===>" + std::string(log));
    }
}
