/*
 * Passes a run's outcome on to the subscribers and refuses further ones while the handle to the
 * deciding object is set. LeaveRun sets the same handle without announcing anything, which closes
 * the run silently.
 */
#include "gameplay/EventRelay.h"

#include <string>

#include "platform/engine/scene/Behaviour.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/storage/Log.h"

EventRelay::EventActionList EventRelay::OnEventAction;
engine::Handle<engine::SceneObject> EventRelay::decidedBy_;

bool EventRelay::eventRelay(GameState state, engine::Behaviour& sender) {
    // EdgeScore is no outcome: it neither decides the run nor is held back by a decided one.
    if (state != GameState::EdgeScore) {
        if (Decided()) {
            return false;
        }
        // Set before the subscribers are called, so an outcome raised from inside one of them is
        // refused.
        decidedBy_ = sender.Object();
    }
    engine::Log::Info(std::string("State ==> ") + StateName(state) + " caller ==> " +
                      sender.Object().Name());
    OnEventAction.Raise(state, sender);
    return true;
}

void EventRelay::LeaveRun(engine::Behaviour& sender) {
    if (!Decided()) {
        decidedBy_ = sender.Object();
    }
}

bool EventRelay::Decided() {
    return static_cast<bool>(decidedBy_);
}

const char* EventRelay::StateName(GameState state) {
    switch (state) {
        case GameState::LeveFailed:
            return "LeveFailed";
        case GameState::LevelComplete:
            return "LevelComplete";
        case GameState::EdgeScore:
            return "EdgeScore";
    }
    return "";
}
