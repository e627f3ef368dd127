/*
 * Switches its own object off when something tagged "Player" enters its trigger zone.
 */
#include "gameplay/ArrowOff.h"

#include "platform/engine/physics/Contact.h"
#include "platform/engine/scene/SceneObject.h"

void ArrowOff::OnZoneEntered(const engine::Contact& contact) {
    if (contact.otherTag == "Player") {
        Object().SetSwitchedOn(false);
    }
}
