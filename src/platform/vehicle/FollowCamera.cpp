#include "platform/vehicle/FollowCamera.h"

#include <algorithm>

#include "platform/engine/core/Engine.h"
#include "platform/engine/media/Camera.h"

namespace vehicle {

namespace {
constexpr float kApproachPerSecond = 5.0f;
}  // namespace

void FollowCamera::ApproachFieldOfView(float degrees, float stepSeconds) {
    fieldOfView += (degrees - fieldOfView) * std::min(kApproachPerSecond * stepSeconds, 1.0f);
}

void FollowCamera::OnLateFrameStep() {
    if (const engine::SceneObject* followed = target.Get()) {
        engine::Transform& pose = GetTransform();
        pose.Position(followed->GetTransform().Position());
        pose.Rotation(followed->GetTransform().Rotation());
    }
    if (fieldOfView > largestFieldOfView) {
        ApproachFieldOfView(largestFieldOfView, GetEngine().DeltaTime());
    }
    if (auto* view = Object().GetBehaviourInChildren<engine::Camera>()) {
        view->fieldOfView = fieldOfView;
    }
}

}  // namespace vehicle
