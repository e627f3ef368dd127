/*
 * Builds a table of drawing distances by layer on start and hands it to the camera on the same
 * object.
 */
#include "gameplay/CullDistance.h"

#include <array>
#include "platform/engine/scene/SceneReference.h"

#include "platform/engine/media/Camera.h"
#include "platform/engine/scene/SceneObject.h"

namespace {

constexpr int kFirstShortLayer = 10;
// Layers 10 to 19, in order; every other layer is drawn to the far clip.
constexpr std::array<float, 10> kShortDistances{40, 60, 80, 230, 200, 300, 20, 30, 100, 150};

}  // namespace

void CullDistance::OnStarted() {
    SetCullDistanceLayerMask();
}

void CullDistance::SetCullDistanceLayerMask() {
    // Zero-filled, so the layers the loop does not reach keep 0.
    engine::Camera::LayerDistances distances{};
    for (std::size_t i = 0; i < kShortDistances.size(); ++i) {
        // Entry 0 lands on layer 10 and entry 9 on layer 19; layer 13, for one, gets 230.
        distances[kFirstShortLayer + i] = kShortDistances[i];
    }
    if (auto* camera = engine::Require(*this, Object().GetBehaviour<engine::Camera>(), "Camera")) {
        camera->SetLayerCullDistances(distances);
    }
}
