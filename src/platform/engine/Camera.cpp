/*
 * Answers two drawing questions: whether a layer is visible at a given distance, and in which
 * order the enabled renderers are painted.
 */
#include "platform/engine/Camera.h"

#include <algorithm>

#include "platform/engine/UiRect.h"

namespace engine {

bool Camera::WouldDraw(int layer, float distance) const {
    if (layer < 0 || layer >= SceneObject::kLayerCount) {
        return false;
    }
    // A layer distance can only shorten the view: with a far clip of 1000, 50 gives 50, while 2000
    // and 0 both give 1000.
    const float cull = cullDistances_[static_cast<std::size_t>(layer)];
    return distance <= (cull > 0.0f ? std::min(cull, farClip) : farClip);
}

std::vector<Renderer*> RenderersInDrawOrder(Engine& engine) {
    std::vector<Renderer*> renderers;
    VisitInDrawOrder(engine, [&](SceneObject& object, const UiPlacement& /*placement*/) {
        for (Renderer* renderer : object.GetBehaviours<Renderer>()) {
            if (renderer->enabled) {
                renderers.push_back(renderer);
            }
        }
    });
    std::ranges::stable_sort(renderers, {}, &Renderer::drawOrder);
    return renderers;
}

}  // namespace engine
