#include "menus/OnEnableDisable.h"

void OnEnableDisable::OnActivated() {
    Show(false);
}

void OnEnableDisable::OnDeactivated() {
    Show(true);
}

void OnEnableDisable::Show(bool shown) {
    if (engine::SceneObject* model = missing_.Get(Model, *this, "OnEnableDisable.Model")) {
        model->SetActive(shown);
    }
}
