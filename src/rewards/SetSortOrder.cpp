/*
 * Copies layerID to the renderer once, at start, so later changes to it do not show; a missing
 * renderer is reported.
 */
#include "rewards/SetSortOrder.h"

#include "platform/engine/media/Renderer.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/SceneReference.h"

void SetSortOrder::OnStarted() {
    if (auto* renderer = Object().GetBehaviour<engine::Renderer>()) {
        renderer->drawOrder = layerID;
    } else {
        engine::ReportUnsetReference(*this, "Renderer");
    }
}
