/*
 * Both entry points go through Show, which does nothing when `cars` cannot be resolved.
 */
#include "menus/carSet.h"
#include "platform/engine/scene/SceneReference.h"

void carSet::OnActivated() {
    Show(false);
}

void carSet::off() {
    Show(true);
}

void carSet::Show(bool shown) {
    if (engine::SceneObject* set = engine::Require(*this, cars, "cars")) {
        set->SetSwitchedOn(shown);
    }
}
