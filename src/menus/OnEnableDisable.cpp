#include "menus/OnEnableDisable.h"

void OnEnableDisable::OnActivated() {
    if (engine::SceneObject* model = Model.Get()) {
        model->SetActive(false);
    }
}

void OnEnableDisable::OnDeactivated() {
    if (engine::SceneObject* model = Model.Get()) {
        model->SetActive(true);
    }
}
