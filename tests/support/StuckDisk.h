/*
 * Lets a test hold a writer thread inside its write: the thread blocks in Writer's function, the
 * test sees it through Holding, then Free lets it go on.
 */
#pragma once

#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "platform/engine/storage/AppendFile.h"
#include "support/Files.h"

namespace testsupport {

/// A disk whose writes wait until it is freed, as a stuck disk's do.
class StuckDisk {
  public:
    engine::AppendFile::WriteFunction Writer() const {
        // Shares ownership of the state, so the function stays valid after the StuckDisk is gone.
        return [state = state_](int fd, const void* data, std::size_t size) -> ssize_t {
            std::unique_lock lock(state->mutex);
            ++state->held;
            state->changed.notify_all();
            // Has no timeout: without Free the writer blocks forever. Waiting releases the mutex,
            // so Holding and Free can take it.
            state->changed.wait(lock, [&state] { return state->free; });
            return ::write(fd, data, size);
        };
    }
    /// Waits until a write is held.
    bool Holding() const {
        std::unique_lock lock(state_->mutex);
        // Gives false after kWriteWait. `held` never drops, so this stays true after Free.
        return state_->changed.wait_for(lock, kWriteWait, [this] { return state_->held > 0; });
    }
    void Free() {
        std::lock_guard lock(state_->mutex);
        state_->free = true;
        state_->changed.notify_all();
    }

  private:
    struct State {
        std::mutex mutex;
        std::condition_variable changed;
        int held = 0;
        bool free = false;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace testsupport
