#include "menus/carSet.h"

void carSet::OnActivated() {
    if (engine::SceneObject* set = cars.Get()) {
        set->SetActive(false);
    }
}

void carSet::off() {
    if (engine::SceneObject* set = cars.Get()) {
        set->SetActive(true);
    }
}
