/*
 * Switches a second object opposite to its own: off on activation and on again at deactivation,
 * whatever its state was before.
 */
#include "menus/OnEnableDisable.h"
#include "platform/engine/scene/SceneReference.h"

void OnEnableDisable::OnActivated() {
    Show(false);
}

void OnEnableDisable::OnDeactivated() {
    Show(true);
}

void OnEnableDisable::Show(bool shown) {
    if (engine::SceneObject* model = engine::Require(*this, Model, "Model")) {
        model->SetSwitchedOn(shown);
    }
}
