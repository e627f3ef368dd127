#include "menus/enableObject.h"

void enableObject::OnCreated() {
    if (engine::SceneObject* shown = obj.Get()) {
        shown->SetActive(true);
    }
}
