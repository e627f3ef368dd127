/*
 * Switches `obj` on at creation, and does nothing if it is missing.
 */
#include "menus/enableObject.h"
#include "platform/engine/scene/SceneReference.h"

void enableObject::OnCreated() {
    if (engine::SceneObject* object = engine::Require(*this, obj, "obj")) {
        object->SetSwitchedOn(true);
    }
}
