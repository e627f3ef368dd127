#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {
class Behaviour;
}

/// The hub through which gameplay objects announce how a run ends. Raisers name a state and
/// themselves; every subscriber receives both. Main thread only.
class EventRelay final {
  public:
    EventRelay() = delete;

    enum class GameState : std::int32_t { LeveFailed = 0, LevelComplete = 1, EdgeScore = 2 };

    /// Receives the announced state and the behaviour that raised it.
    using EventAction = std::function<void(GameState state, engine::Behaviour& Sender)>;
    using SubscriptionId = std::uint64_t;

    /// Subscribers in the order they subscribed. A subscriber may subscribe or unsubscribe
    /// anyone, itself included, while being called: those removed during an announcement are
    /// not called any more, those added wait for the next one.
    class EventActionList {
      public:
        /// `owner` lets a subscriber leave with UnsubscribeOwner; it is never dereferenced.
        SubscriptionId Subscribe(EventAction action, const void* owner = nullptr);
        void Unsubscribe(SubscriptionId id);
        /// Removes every subscription made for `owner`.
        void UnsubscribeOwner(const void* owner);
        std::size_t Count() const { return entries_.size(); }

      private:
        friend class EventRelay;
        struct Entry {
            SubscriptionId id;
            const void* owner;
            EventAction action;
            bool subscribed = true;
        };
        void Invoke(GameState state, engine::Behaviour& sender) const;
        template <class Match>
        void RemoveIf(Match match);

        std::vector<std::shared_ptr<Entry>> entries_;
        SubscriptionId nextId_ = 1;
    };

    /// Empty at start; lives for the whole program.
    static EventActionList OnEventAction;

    /// Announces `state` from `sender`: one log line, then every subscriber in order.
    static void eventRelay(GameState state, engine::Behaviour& sender);

    /// "LeveFailed", "LevelComplete" or "EdgeScore".
    static const char* StateName(GameState state);
};
