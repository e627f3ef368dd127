/*
 * Places the view on its target late in the frame, then settles the field of view and passes it to
 * a camera found below this object. The camera is cached and looked up again once it no longer
 * qualifies. The pivot's lead is kept as an offset from its rest position and eased separately.
 */
#include "platform/vehicle/FollowCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/media/Camera.h"
#include "platform/engine/physics/RigidBody.h"
#include "platform/engine/scene/Engine.h"

namespace vehicle {

namespace {
constexpr float kApproachPerSecond = 5.0f;
// The pivot follows its lead more slowly than the field of view: a slide swings it gently.
constexpr float kLeadPerSecond = 2.0f;

float Dot(engine::Vec3 a, engine::Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
}  // namespace

void FollowCamera::ApproachFieldOfView(float degrees, float stepSeconds) {
    // The cap at 1 makes a long step land on the goal instead of passing it. From 60 towards 100,
    // a 0.02 s step moves a tenth of the gap, to 64.
    viewAngle += (degrees - viewAngle) * std::min(kApproachPerSecond * stepSeconds, 1.0f);
}

void FollowCamera::OnLateFrameStep() {
    if (const engine::SceneObject* followed = target.Get()) {
        engine::Transform& pose = GetTransform();
        pose.Position(followed->GetTransform().Position());
        pose.Rotation(followed->GetTransform().Rotation());
        if (lookAheadSeconds > 0.0f || risePerSpeed > 0.0f) {
            LeadTheView(*followed, GetEngine().StepSeconds());
        }
    }
    // Only narrowing happens here; a boosting CarController widens the view by calling
    // ApproachFieldOfView itself.
    if (viewAngle > largestFieldOfView) {
        ApproachFieldOfView(largestFieldOfView, GetEngine().StepSeconds());
    }
    if (auto* view = View()) {
        view->viewAngle = viewAngle;
    }
}

engine::Camera* FollowCamera::View() {
    engine::Camera* view = view_.Get();
    bool below = false;
    if (view != nullptr && view->Object().IsLive()) {
        // Walks up the parents, since the remembered camera may have been moved out from under
        // this object.
        for (const engine::SceneObject* o = &view->Object(); o != nullptr && !below;
             o = o->Parent()) {
            below = o == &Object();
        }
    }
    if (!below) {
        view = Object().FindBehaviourBelow<engine::Camera>();
        view_ = view;
    }
    return view;
}

void FollowCamera::LeadTheView(const engine::SceneObject& followed, float stepSeconds) {
    engine::SceneObject* holder = pivot.Get();
    const auto* body = followedBody_.On(followed);
    if (holder == nullptr || body == nullptr) {
        return;
    }
    // Taken once, before any lead is applied; reading it later would add the lead to itself.
    if (!restKnown_) {
        rest_ = holder->GetTransform().LocalPosition();
        restKnown_ = true;
    }
    const engine::Vec3 velocity = body->Velocity();
    const engine::Transform& car = followed.GetTransform();
    float ahead = Dot(velocity, car.Forward()) * lookAheadSeconds;
    float aside = Dot(velocity, car.Right()) * lookAheadSeconds;
    const float reach = std::sqrt(ahead * ahead + aside * aside);
    // Scaling both parts keeps the direction: 30 ahead and 40 aside with a limit of 10 become 6
    // and 8.
    if (reach > largestLookAhead && reach > 0.0f) {
        ahead *= largestLookAhead / reach;
        aside *= largestLookAhead / reach;
    }
    const engine::Vec3 wanted{aside, risePerSpeed * velocity.Length(), ahead};
    const float share = std::min(kLeadPerSecond * stepSeconds, 1.0f);
    lead_ = lead_ + (wanted - lead_) * share;
    holder->GetTransform().LocalPosition(rest_ + lead_);
}

}  // namespace vehicle
