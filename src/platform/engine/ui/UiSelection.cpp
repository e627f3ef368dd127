#include "platform/engine/ui/UiSelection.h"

namespace engine {

// An object stays alive until the end of the frame of its removal; the focus lets go of it
// at once, as finding objects does.
SceneObject* Selection::Selected() const {
    SceneObject* object = selected_.Get();
    return object != nullptr && !object->IsRemovalPending() ? object : nullptr;
}

}  // namespace engine
