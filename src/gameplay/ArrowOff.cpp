#include "gameplay/ArrowOff.h"

#include "platform/engine/core/SceneObject.h"
#include "platform/engine/physics/Contact.h"

void ArrowOff::OnZoneEntered(const engine::Contact& contact) {
    if (contact.otherTag == "Player") {
        Object().SetSwitchedOn(false);
    }
}
