#pragma once

#include <algorithm>
#include <atomic>
#include <optional>

/// When a failed ad load is tried again: after 2, 4, 8 ... up to 64 s, at most kMaxTries
/// times in a row; a load that succeeds starts the count afresh. Any thread.
class LoadRetry {
  public:
    static constexpr int kMaxTries = 6;
    static constexpr double kFirstDelay = 2.0;
    static constexpr double kLongestDelay = 64.0;

    /// The delay before the next try, or none once the tries are used up.
    std::optional<double> NextDelay() {
        const int attempt = ++tries_;
        if (attempt > kMaxTries) {
            return std::nullopt;
        }
        return std::min(kLongestDelay, kFirstDelay * (1 << (attempt - 1)));
    }
    void Succeeded() { tries_ = 0; }

  private:
    std::atomic<int> tries_{0};
};
