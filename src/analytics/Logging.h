#pragma once

#include <fmt/format.h>

#include <string_view>
#include <type_traits>

/// The switchable diagnostic log through which the advertising code writes its progress.
class Logging final {
  public:
    Logging() = delete;

    /// Writes `message` to the debug log, unless adsMediationAdmob::Logs is set. Any thread.
    static void Log(std::string_view message);

    /// Any other value with a text form, written as it prints.
    template <class T>
    static void Log(const T& message) requires(!std::is_convertible_v<const T&, std::string_view>) {
        Log(std::string_view(fmt::to_string(message)));
    }
};
