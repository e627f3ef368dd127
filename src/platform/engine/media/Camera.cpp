/*
 * Tells by layer and distance whether an object is drawn: a layer's cull distance can shorten the
 * far clip, never extend it.
 */
#include "platform/engine/media/Camera.h"

#include <algorithm>

namespace engine {

bool Camera::WouldDraw(int layer, float distance) const {
    if (layer < 0 || layer >= SceneObject::kLayerCount) {
        return false;
    }
    const float cull = cullDistances_[static_cast<std::size_t>(layer)];
    return distance <= (cull > 0.0f ? std::min(cull, farClip) : farClip);
}

}  // namespace engine
