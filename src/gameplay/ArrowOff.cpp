#include "gameplay/ArrowOff.h"

#include "platform/engine/Contact.h"
#include "platform/engine/SceneObject.h"

void ArrowOff::OnTriggerEnter(const engine::Contact& contact) {
    if (contact.otherTag == "Player") {
        Object().SetActive(false);
    }
}
