#include "gameplay/EventRelay.h"

#include <string>

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/storage/Log.h"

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
