#pragma once

#include <string>

#include "platform/engine/core/Handle.h"
#include "platform/engine/core/Math.h"

namespace engine {

class SceneObject;

/// What a behaviour learns about a contact: the other object, with its tag and layer as
/// they were when the contact was raised.
struct Contact {
    Handle<SceneObject> other;
    std::string otherTag;
    int otherLayer = 0;
    Vec3 point{};  ///< where the contact happened, in world space (0 when injected)
};

}  // namespace engine
