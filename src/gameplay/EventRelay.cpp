#include "gameplay/EventRelay.h"

#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"

EventRelay::EventActionList EventRelay::OnEventAction;

void EventRelay::eventRelay(GameState state, engine::Behaviour& sender) {
    engine::Log::Info(std::string("State ==> ") + StateName(state) + " caller ==> " +
                      sender.Object().Name());
    OnEventAction.Invoke(state, sender);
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
