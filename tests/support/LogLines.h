#pragma once

#include "platform/engine/storage/Log.h"

namespace testsupport {

/// How many error lines the log has caught.
inline int ErrorCount(engine::LogCapture& log) {
    int errors = 0;
    for (const engine::LogLine& line : log.Sink().Lines()) {
        errors += line.level == engine::LogLevel::Error ? 1 : 0;
    }
    return errors;
}

}  // namespace testsupport
