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
    if (auto* view = View()) {
        view->fieldOfView = fieldOfView;
    }
}

engine::Camera* FollowCamera::View() {
    engine::Camera* view = view_.Get();
    bool below = false;
    if (view != nullptr && view->Object().IsLive()) {
        for (const engine::SceneObject* o = &view->Object(); o != nullptr && !below;
             o = o->Parent()) {
            below = o == &Object();
        }
    }
    if (!below) {
        view = Object().GetBehaviourInChildren<engine::Camera>();
        view_ = view;
    }
    return view;
}

}  // namespace vehicle
