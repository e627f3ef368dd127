#pragma once

#include <cstdint>
#include <functional>

#include "platform/engine/core/ListenerList.h"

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
    /// Subscribers are run-time listeners, called in the order they subscribed; a subscriber
    /// may subscribe or unsubscribe anyone, itself included, while being called.
    using EventActionList = engine::ListenerList<GameState, engine::Behaviour&>;

    /// Empty at start; lives for the whole program.
    static EventActionList OnEventAction;

    /// Announces `state` from `sender`: one log line, then every subscriber in order.
    static void eventRelay(GameState state, engine::Behaviour& sender);

    /// "LeveFailed", "LevelComplete" or "EdgeScore".
    static const char* StateName(GameState state);
};
