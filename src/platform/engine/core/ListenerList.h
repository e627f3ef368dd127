#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

/// Names one run-time listener of a ListenerList, for removing it again; never 0.
using ListenerToken = std::uint64_t;

/// The listeners of an event: a widget's click or slider change, the outcome of a run.
/// Persistent listeners are the bindings a scene builder makes and stay for the list's life;
/// run-time listeners are the ones game code adds and releases, by token or by owner.
/// Raise calls the persistent ones, then the run-time ones, each in order of addition. A
/// listener may add or remove listeners while the event runs: added ones first run at the
/// next Raise, removed ones that have not run yet are skipped, and no listener runs twice
/// in one Raise. Copying a list (with its widget) copies the scene's bindings only.
template <class... Args>
class ListenerList {
  public:
    using Listener = std::function<void(Args...)>;

    ListenerList() = default;
    ListenerList(const ListenerList& other) : persistent_(other.persistent_) {}
    ListenerList& operator=(const ListenerList&) = delete;

    void AddPersistent(Listener listener) {
        persistent_.push_back({0, nullptr, std::make_shared<const Listener>(std::move(listener))});
    }
    /// `owner` lets whoever added the listener release it with RemoveListenersOf; it is
    /// never dereferenced.
    ListenerToken Subscribe(Listener listener, const void* owner = nullptr) {
        ListenerToken token = nextToken_++;
        runtime_.push_back({token, owner, std::make_shared<const Listener>(std::move(listener))});
        return token;
    }
    /// Unknown or already removed tokens are ignored.
    void RemoveListener(ListenerToken token) {
        RemoveIf([token](const Entry& e) { return e.token == token; });
    }
    /// Releases the run-time listeners added for `owner`.
    void RemoveListenersOf(const void* owner) {
        RemoveIf([owner](const Entry& e) { return e.owner == owner; });
    }
    /// Releases every run-time listener; the scene's bindings stay.
    void UnsubscribeAll() {
        RemoveIf([](const Entry&) { return true; });
    }

    void Raise(Args... args) {
        ++running_;
        // Counts taken up front keep listeners added meanwhile for the next Raise; entries
        // are read by index because additions may move the vectors.
        const std::size_t persistentCount = persistent_.size();
        const std::size_t runtimeCount = runtime_.size();
        struct Done {
            ListenerList& event;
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
        const void* owner;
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
    template <class Match>
    void RemoveIf(Match match) {
        for (Entry& entry : runtime_) {
            if (match(entry)) {
                entry.call.reset();
            }
        }
        Compact();
    }
    // Removed entries keep their place while a Raise walks the list by index.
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

// The widgets' own events are compiled once, in ListenerList.cpp.
extern template class ListenerList<>;
extern template class ListenerList<float>;

}  // namespace engine
