#include "menus/carSet.h"

void carSet::OnActivated() {
    Show(false);
}

void carSet::off() {
    Show(true);
}

void carSet::Show(bool shown) {
    if (engine::SceneObject* set = missing_.Get(cars, *this, "carSet.cars")) {
        set->SetActive(shown);
    }
}
