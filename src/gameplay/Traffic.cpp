#include "gameplay/Traffic.h"

#include "gameplay/EventRelay.h"
#include "platform/engine/scene/SceneReference.h"

namespace {
constexpr double kTriggerRestSeconds = 100.0;
}  // namespace

void Traffic::ActivateTrigger() {
    if (engine::SceneObject* zone = engine::Require(*this, trigger, "trigger")) {
        zone->SetSwitchedOn(false);
        // A delayed call rather than a sequence: the rest must end even when the traffic
        // spawner takes this car out of play meanwhile, or the car would come back with a
        // dead trigger.
        CallAfter(kTriggerRestSeconds, [this] {
            if (trigger) {
                trigger->SetSwitchedOn(true);
            }
        });
    }
    EventRelay::eventRelay(EventRelay::GameState::EdgeScore, *this);
}
