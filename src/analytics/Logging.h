#pragma once

#include <fmt/format.h>

#include <atomic>
#include <string_view>
#include <type_traits>

/// The switchable diagnostic log through which the advertising code writes its progress.
class Logging final {
  public:
    Logging() = delete;

    /// While true the log writes nothing (the ad facade's Logs names this switch).
    static std::atomic<bool> muted;

    /// Writes `message` to the debug log, unless muted. Any thread.
    static void Log(std::string_view message);

    /// Any other value with a text form, written as it prints.
    template <class T>
    static void Log(const T& message) requires(!std::is_convertible_v<const T&, std::string_view>) {
        Log(std::string_view(fmt::to_string(message)));
    }
};
