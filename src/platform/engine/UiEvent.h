#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

/// Names one run-time listener of a UiEvent, for removing it again; never 0.
using ListenerToken = std::uint64_t;

/// The listeners of a widget event (a click, a slider change). Persistent listeners are the
/// bindings a scene builder makes and stay for the widget's life; run-time listeners are the
/// ones game code adds and releases. Invoke calls the persistent ones, then the run-time
/// ones, each in order of addition. A listener may add or remove listeners while the event
/// runs: added ones first run at the next Invoke, removed ones that have not run yet are
/// skipped, and no listener runs twice in one Invoke.
/// Copying a widget copies the scene's bindings, not the run-time ones.
template <class... Args>
class UiEvent {
  public:
    using Listener = std::function<void(Args...)>;

    UiEvent() = default;
    UiEvent(const UiEvent& other) : persistent_(other.persistent_) {}
    UiEvent& operator=(const UiEvent&) = delete;

    void AddPersistent(Listener listener) {
        persistent_.push_back({0, std::make_shared<const Listener>(std::move(listener))});
    }
    ListenerToken AddListener(Listener listener) {
        ListenerToken token = nextToken_++;
        runtime_.push_back({token, std::make_shared<const Listener>(std::move(listener))});
        return token;
    }
    /// Unknown or already removed tokens are ignored.
    void RemoveListener(ListenerToken token) {
        for (Entry& entry : runtime_) {
            if (entry.token == token) {
                entry.call.reset();
            }
        }
        Compact();
    }
    /// Releases every run-time listener; the scene's bindings stay.
    void RemoveAllListeners() {
        for (Entry& entry : runtime_) {
            entry.call.reset();
        }
        Compact();
    }

    void Invoke(Args... args) {
        ++running_;
        // Counts taken up front keep listeners added meanwhile for the next Invoke; entries
        // are read by index because additions may move the vectors.
        const std::size_t persistentCount = persistent_.size();
        const std::size_t runtimeCount = runtime_.size();
        struct Done {
            UiEvent& event;
            ~Done() {
                --event.running_;
                event.Compact();
            }
        } done{*this};
        RunEntries(persistent_, persistentCount, args...);
        RunEntries(runtime_, runtimeCount, args...);
    }

    std::size_t PersistentCount() const { return persistent_.size(); }
    /// Run-time listeners not yet removed.
    std::size_t ListenerCount() const {
        return static_cast<std::size_t>(std::count_if(
            runtime_.begin(), runtime_.end(), [](const Entry& e) { return e.call != nullptr; }));
    }

  private:
    struct Entry {
        ListenerToken token;
        std::shared_ptr<const Listener> call;  // empty once removed
    };

    void RunEntries(const std::vector<Entry>& entries, std::size_t count, Args&... args) {
        for (std::size_t i = 0; i < count; ++i) {
            // Holding the listener keeps its captures alive when it removes itself.
            std::shared_ptr<const Listener> call = entries[i].call;
            if (call != nullptr) {
                (*call)(args...);
            }
        }
    }
    // Removed entries keep their place while an Invoke walks the list by index.
    void Compact() {
        if (running_ == 0) {
            std::erase_if(runtime_, [](const Entry& e) { return e.call == nullptr; });
        }
    }

    std::vector<Entry> persistent_;
    std::vector<Entry> runtime_;
    ListenerToken nextToken_ = 1;
    int running_ = 0;
};

// The widgets' own events are compiled once, in UiEvent.cpp.
extern template class UiEvent<>;
extern template class UiEvent<float>;

}  // namespace engine
