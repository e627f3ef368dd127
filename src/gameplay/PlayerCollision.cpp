/*
 * Filters the car's collisions by tag, then by whether they continue the last contact, and passes
 * the rest to the callback and the drift meter.
 */
#include "gameplay/PlayerCollision.h"

#include "gameplay/DriftController.h"
#include "platform/engine/physics/Contact.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/storage/Log.h"

#include <algorithm>

void PlayerCollision::OnCollisionBegin(const engine::Contact& contact) {
    engine::Log::Info("Collider tag ==>" + contact.otherTag);
    if (std::find(tags.begin(), tags.end(), contact.otherTag) == tags.end()) {
        return;
    }
    const double now = GetEngine().GameTime();
    const bool sameContact =
        touching_ && touching_ == contact.other.Get() && now - touchedAt_ < kSameContactSeconds;
    touching_ = contact.other;
    // Renewed by every touch, even one that is not counted: touches at 0, 0.8 and 1.6 s are one
    // crash, and the next at 2.7 s is a new one.
    touchedAt_ = now;
    if (sameContact) {
        return;
    }
    for (const std::string& crashTag : tags) {
        if (crashTag != contact.otherTag) {
            continue;
        }
        if (OnCollisionEnterEvent) {
            OnCollisionEnterEvent();
        }
        if (DriftController* meter = DriftController::Instance()) {
            meter->ReducedFillAmount();
        }
    }
}
