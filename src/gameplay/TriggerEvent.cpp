#include "gameplay/TriggerEvent.h"

#include "platform/engine/Contact.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"

void TriggerEvent::OnStarted() {
    boxCollider = Object().GetBehaviour<engine::BoxCollider>();
    if (boxCollider) {
        boxCollider->IsTrigger(true);
    }
}

void TriggerEvent::OnTriggerEnter(const engine::Contact& contact) {
    if (contact.otherTag != tag) {
        return;
    }
    engine::Log::Info("Trigger Called");
    if (TriggerEnterEvent) {
        TriggerEnterEvent();
    }
}
