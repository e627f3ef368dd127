#include "rewards/SetSortOrder.h"

#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/SceneReference.h"
#include "platform/engine/media/Renderer.h"

void SetSortOrder::OnStarted() {
    if (auto* renderer = Object().GetBehaviour<engine::Renderer>()) {
        renderer->drawOrder = layerID;
    } else {
        engine::ReportUnsetReference(*this, "Renderer");
    }
}
