#pragma once

#include "platform/engine/core/Handle.h"
#include "platform/engine/physics/RigidBody.h"
#include "platform/engine/scene/Behaviour.h"
#include "platform/engine/scene/Held.h"
#include "platform/engine/scene/SceneObject.h"

namespace engine {
class Camera;
}  // namespace engine

namespace vehicle {

/// The view that rides with a car. Each late frame step it takes its target's position and
/// rotation, eases a field of view wider than the largest one back down, and hands the field
/// of view to the first camera on its object or below it (normally on the pivot). With a
/// look-ahead or a rise set, it also eases the pivot ahead in the direction of travel and up
/// with speed.
class FollowCamera : public engine::Behaviour {
  public:
    /// Degrees.
    static constexpr float kDefaultFieldOfView = 60.0f;

    /// The object followed; with none the view stays where it is.
    engine::Handle<engine::SceneObject> target;
    /// The child that holds the camera at its offset from the target; effects that belong
    /// to the view (a win burst) are placed under it.
    engine::Handle<engine::SceneObject> pivot;
    /// Degrees.
    float viewAngle = kDefaultFieldOfView;
    /// Degrees; a wider field of view eases back down to it.
    float largestFieldOfView = kDefaultFieldOfView;

    /// Seconds of the target's travel the view looks ahead by, up to `largestLookAhead` metres
    /// (0: the view stays centred on the target).
    float lookAheadSeconds = 0.0f;
    float largestLookAhead = 0.0f;
    /// Metres the pivot rises above its height at rest per metre a second of the target's
    /// speed, so that more of the ground shows at speed.
    float risePerSpeed = 0.0f;

    /// Moves the field of view towards `degrees` by the share min(5 x stepSeconds, 1) of the
    /// gap, so a change takes about a second whatever the step.
    void ApproachFieldOfView(float degrees, float stepSeconds);

  protected:
    void OnLateFrameStep() override;

  private:
    /// The live camera below this object: the one found last while it stays so, else found.
    engine::Camera* View();

    engine::Handle<engine::Camera> view_;

    /// Eases the pivot towards its place ahead of and above a moving target.
    void LeadTheView(const engine::SceneObject& followed, float stepSeconds);

    engine::HeldBehaviour<engine::RigidBody> followedBody_;
    bool restKnown_ = false;
    engine::Vec3 rest_{};
    engine::Vec3 lead_{};
};

}  // namespace vehicle
