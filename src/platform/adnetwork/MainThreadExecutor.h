#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace adnetwork {

/// Hands actions from the network's threads to the main thread: posted from anywhere, run
/// on the main thread in the next frame's Notifications phase, in the order they were posted.
class MainThreadExecutor {
  public:
    void Post(std::function<void()> action);
    /// Runs everything posted so far; what those actions post waits for the next call.
    /// Main thread, once a frame.
    void RunPosted();
    std::size_t PendingCount() const;

  private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> posted_;
};

}  // namespace adnetwork
