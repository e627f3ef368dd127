#include "gameplay/EventRelay.h"

#include <algorithm>
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"

EventRelay::EventActionList EventRelay::OnEventAction;

EventRelay::SubscriptionId EventRelay::EventActionList::Subscribe(EventAction action,
                                                                  const void* owner) {
    const SubscriptionId id = nextId_++;
    entries_.push_back(std::make_shared<Entry>(Entry{id, owner, std::move(action)}));
    return id;
}

void EventRelay::EventActionList::Unsubscribe(SubscriptionId id) {
    RemoveIf([id](const Entry& entry) { return entry.id == id; });
}

void EventRelay::EventActionList::UnsubscribeOwner(const void* owner) {
    RemoveIf([owner](const Entry& entry) { return entry.owner == owner; });
}

template <class Match>
void EventRelay::EventActionList::RemoveIf(Match match) {
    std::erase_if(entries_, [&match](const std::shared_ptr<Entry>& entry) {
        if (!match(*entry)) {
            return false;
        }
        // An announcement under way holds its own copy of the list; the flag tells it to skip.
        entry->subscribed = false;
        return true;
    });
}

void EventRelay::EventActionList::Invoke(GameState state, engine::Behaviour& sender) const {
    const auto snapshot = entries_;
    for (const auto& entry : snapshot) {
        if (entry->subscribed) {
            entry->action(state, sender);
        }
    }
}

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
