#include "gameplay/PlayerCollision.h"

#include "gameplay/DriftController.h"
#include "platform/engine/physics/Contact.h"
#include "platform/engine/storage/Log.h"

void PlayerCollision::OnCollisionBegin(const engine::Contact& contact) {
    engine::Log::Info("Collider tag ==>" + contact.otherTag);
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
