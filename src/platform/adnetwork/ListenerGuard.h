#pragma once

#include <memory>
#include <mutex>
#include <utility>

#include "platform/adnetwork/MainThreadExecutor.h"

/// Keeps ad-network callbacks from reaching a behaviour that is gone. Callbacks wrapped by
/// Wrap run only while the guard is open; Close (and the destructor) waits for a callback
/// that is running on another thread to finish, so none runs once it has returned. A copy
/// guards its own owner: it starts open and shares nothing with the original.
class ListenerGuard {
  public:
    ListenerGuard() = default;
    ListenerGuard(const ListenerGuard&) : ListenerGuard() {}
    ListenerGuard& operator=(const ListenerGuard&) = delete;
    ~ListenerGuard() { Close(); }

    void Close() {
        std::lock_guard lock(state_->mutex);
        state_->open = false;
    }

    template <class F>
    auto Wrap(F f) const {
        return [state = state_, f = std::move(f)](auto&&... args) {
            std::lock_guard lock(state->mutex);
            if (state->open) {
                f(std::forward<decltype(args)>(args)...);
            }
        };
    }

    /// A callback that may be called on any thread: it posts `f`, with the arguments it was
    /// called with, to `executor`, which runs it on the main thread while the guard is open.
    template <class F>
    auto OnMainThread(adnetwork::MainThreadExecutor& executor, F f) const {
        return Wrap([&executor, guarded = Wrap(std::move(f))](auto... args) {
            executor.Post([guarded, args...] { guarded(args...); });
        });
    }

  private:
    struct State {
        // Recursive: a callback run inline on the main thread may lead to another one.
        std::recursive_mutex mutex;
        bool open = true;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};
