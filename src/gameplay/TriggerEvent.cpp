/*
 * Makes the box on its own object a trigger at start, then runs the bound action for an entering
 * object whose tag matches.
 */
#include "gameplay/TriggerEvent.h"

#include "platform/engine/physics/Contact.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/SceneReference.h"
#include "platform/engine/storage/Log.h"

void TriggerEvent::OnStarted() {
    boxCollider = Object().GetBehaviour<engine::BoxCollider>();
    if (engine::Require(*this, boxCollider, "boxCollider")) {
        boxCollider->IsTrigger(true);
    }
}

void TriggerEvent::OnZoneEntered(const engine::Contact& contact) {
    if (contact.otherTag != tag) {
        return;
    }
    engine::Log::Info("Trigger Called");
    // Calling an empty std::function throws, so an unbound zone only logs.
    if (TriggerEnterEvent) {
        TriggerEnterEvent();
    }
}
