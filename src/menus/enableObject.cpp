#include "menus/enableObject.h"

void enableObject::OnCreated() {
    if (engine::SceneObject* object = missing_.Get(obj, *this, "enableObject.obj")) {
        object->SetActive(true);
    }
}
