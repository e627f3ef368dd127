#pragma once

#include <cstdint>
#include <functional>

#include "platform/engine/core/Handle.h"
#include "platform/engine/core/ListenerList.h"

namespace engine {
class Behaviour;
class SceneObject;
}  // namespace engine

/// The hub through which gameplay objects announce how a run ends. Raisers name a state and
/// themselves; every subscriber receives both. The first outcome of a run decides it: a later
/// win or loss of the same run is not announced at all. Main thread only.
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

    /// Announces `state` from `sender`: one log line, then every subscriber in order. Returns
    /// false, having done nothing, for an outcome of a run already decided.
    static bool eventRelay(GameState state, engine::Behaviour& sender);

    /// Whether the running run's outcome has been announced, or the run left.
    static bool Decided();
    /// The player leaves the running run (for the menu, a restart, the next level) before it
    /// is decided: it gets no outcome from then on. `sender` belongs to the run's scene.
    static void LeaveRun(engine::Behaviour& sender);

    /// "LeveFailed", "LevelComplete" or "EdgeScore".
    static const char* StateName(GameState state);

  private:
    /// The object whose announcement decided the running run. A run lasts as long as the
    /// scene that holds it: a restart or a new level loads the scene again, which removes it.
    static engine::Handle<engine::SceneObject> decidedBy_;
};
