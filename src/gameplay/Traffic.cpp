#include "gameplay/Traffic.h"

#include "gameplay/EventRelay.h"

namespace {
constexpr double kTriggerRestSeconds = 100.0;
}  // namespace

void Traffic::ActivateTrigger() {
    if (trigger) {
        trigger->SetActive(false);
        // A delayed call rather than a sequence: the rest must end even when the traffic
        // spawner takes this car out of play meanwhile, or the car would come back with a
        // dead trigger.
        CallAfter(kTriggerRestSeconds, [this] {
            if (trigger) {
                trigger->SetActive(true);
            }
        });
    }
    EventRelay::eventRelay(EventRelay::GameState::EdgeScore, *this);
}
