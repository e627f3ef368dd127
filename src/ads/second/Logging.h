#pragma once

#include <string_view>

namespace second {

/// The second facade's switchable diagnostic log.
class Logging final {
  public:
    Logging() = delete;

    /// Writes `message` to the debug log, unless AdmobController::Logs is set. Any thread.
    static void Log(std::string_view message);
};

}  // namespace second
