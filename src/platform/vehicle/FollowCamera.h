#pragma once

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Handle.h"
#include "platform/engine/core/SceneObject.h"

namespace engine {
class Camera;
}  // namespace engine

namespace vehicle {

/// The view that rides with a car. Each late frame step it takes its target's position and
/// rotation, eases a field of view wider than the largest one back down, and hands the field
/// of view to the first camera on its object or below it (normally on the pivot).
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
    float fieldOfView = kDefaultFieldOfView;
    /// Degrees; a wider field of view eases back down to it.
    float largestFieldOfView = kDefaultFieldOfView;

    /// Moves the field of view towards `degrees` by the share min(5 x stepSeconds, 1) of the
    /// gap, so a change takes about a second whatever the step.
    void ApproachFieldOfView(float degrees, float stepSeconds);

  protected:
    void OnLateFrameStep() override;

  private:
    /// The live camera below this object: the one found last while it stays so, else found.
    engine::Camera* View();

    engine::Handle<engine::Camera> view_;
};

}  // namespace vehicle
