/*
 * Collects actions under a mutex and runs them in batches on the thread that calls RunPosted.
 */
#include "platform/adnetwork/MainThreadExecutor.h"

#include <utility>

namespace adnetwork {

void MainThreadExecutor::Post(std::function<void()> action) {
    std::lock_guard lock(mutex_);
    posted_.push_back(std::move(action));
}

void MainThreadExecutor::RunPosted() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        // Emptying posted_ here lets the actions run unlocked, so they may call Post themselves.
        batch.swap(posted_);
    }
    for (auto& action : batch) {
        action();
    }
}

std::size_t MainThreadExecutor::PendingCount() const {
    std::lock_guard lock(mutex_);
    return posted_.size();
}

}  // namespace adnetwork
