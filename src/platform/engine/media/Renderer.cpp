#include "platform/engine/media/Renderer.h"

#include <algorithm>

#include "platform/engine/ui/UiRect.h"

namespace engine {

std::vector<Renderer*> RenderersInDrawOrder(Engine& engine) {
    std::vector<Renderer*> renderers;
    VisitInDrawOrder(engine, [&](SceneObject& object, const UiPlacement& /*placement*/) {
        for (Renderer* renderer : object.GetBehaviours<Renderer>()) {
            if (renderer->enabled) {
                renderers.push_back(renderer);
            }
        }
    });
    std::stable_sort(renderers.begin(), renderers.end(), [](const Renderer* a, const Renderer* b) {
        return a->drawOrder < b->drawOrder;
    });
    return renderers;
}

}  // namespace engine
