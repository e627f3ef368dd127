#pragma once

#include "platform/engine/core/Handle.h"
#include "platform/engine/scene/Behaviour.h"
#include "platform/engine/scene/Held.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/world/UnsetReport.h"

namespace engine {
class RigidBody;
}  // namespace engine

namespace vehicle {

class CarController;

/// A police driver: from the moment its car comes into play it chases the target. Each
/// physics step it steers the car's CarController at the point where the target will be
/// leadSeconds ahead (closer in, straight at the target: it rams), brakes for turns
/// sharper than tightTurnDegrees above tightTurnSpeed, and, when it has pushed for
/// stuckSeconds without moving (against a wall or a car), backs out for backOutSeconds with
/// the wheel turned the other way.
class Pursuit : public engine::Behaviour {
  public:
    engine::Handle<engine::SceneObject> target;
    float leadSeconds = 0.7f;
    /// Distance (metres) inside which the lead shrinks to nothing.
    float ramDistance = 25.0f;
    float tightTurnDegrees = 55.0f;
    float tightTurnSpeed = 15.0f;
    float stuckSeconds = 1.0f;
    float backOutSeconds = 1.2f;

    bool BackingOut() const { return backingOut_ > 0.0f; }
    /// Times it has backed out since it came into play.
    int Recoveries() const { return recoveries_; }

  protected:
    void OnActivated() override;
    void OnFixedStep() override;

  private:
    float stuck_ = 0.0f;
    float backingOut_ = 0.0f;
    float backOutSteer_ = 0.0f;
    int recoveries_ = 0;
    world::UnsetReport unset_;
    engine::HeldBehaviour<CarController> car_;
    engine::HeldBehaviour<engine::RigidBody> targetBody_;
};

}  // namespace vehicle
