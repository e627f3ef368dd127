#pragma once

#include <string_view>

/// Switches the garage browser's own diagnostic lines on or off.
struct DebugModule {
    bool isShowLog = false;

    /// Writes "Log Module Activate ===>" followed by `log` while isShowLog is set.
    void showLog(std::string_view log) const;
};
