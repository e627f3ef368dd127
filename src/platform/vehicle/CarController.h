#pragma once

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Handle.h"
#include "platform/vehicle/FollowCamera.h"

namespace engine {
class RigidBody;
}

namespace vehicle {

/// The look of a car's boost (streaks behind it, a tint over the screen). The game provides
/// it; the car switches it every physics step while its boost is enabled.
class BoostEffect : public engine::Behaviour {
  public:
    virtual void PlayNoseFX(bool canShow) = 0;
};

/// A car seen from above, driven through its inputs. Every physics step it handles its boost
/// (when enabled) and, with a RigidBody on its object, pushes the body along its heading,
/// turns it with the steering and lets the sideways slide die away by its grip.
///
/// The car boosts while boostInput and throttleInput are both at least 0.8 and more than 5
/// units of boost remain. While boosting it writes "Nosing....", uses up boost and, with a
/// follow camera, writes "Changing FOV", opens the camera's largest field of view to 100,
/// switches the boost effect on and widens the view towards 100. Otherwise it sets the
/// largest field of view back to 60 and switches the effect off.
class CarController : public engine::Behaviour {
  public:
    /// -1 (full brake, then reverse) to 1 (full throttle).
    float throttleInput = 0.0f;
    /// -1 (full left) to 1 (full right).
    float steerInput = 0.0f;
    /// 0 to 1.
    float boostInput = 0.0f;
    bool boostEnabled = true;
    /// Units left.
    float boost = 100.0f;
    /// Units per second of boosting.
    float boostUsePerSecond = 10.0f;

    /// Metres per second squared at full throttle; boosting adds boostAcceleration.
    float acceleration = 12.0f;
    float boostAcceleration = 20.0f;
    /// Top forward speeds in metres per second; reverse reaches a third of maxSpeed.
    float maxSpeed = 35.0f;
    float boostMaxSpeed = 50.0f;
    /// Degrees per second at full steering, once the car rolls at 5 m/s or more.
    float turnRate = 120.0f;
    /// Share of the sideways slide lost per second; a low grip lets the car drift.
    float grip = 4.0f;

    engine::Handle<FollowCamera> followCamera;
    engine::Handle<BoostEffect> boostEffect;

  protected:
    void OnFixedStep() override;

  private:
    bool CanBoost() const;
    void HandleBoost(bool boosting, float stepSeconds);
    void Drive(engine::RigidBody& body, bool boosting, float stepSeconds) const;
};

}  // namespace vehicle
