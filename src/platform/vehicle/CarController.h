#pragma once

#include "platform/engine/core/Handle.h"
#include "platform/engine/scene/Behaviour.h"
#include "platform/engine/scene/Held.h"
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

/// How a car's body and tyres behave: a rear-wheel-drive car of two axles.
struct CarModel {
    /// Metres from the centre of mass to the front and the rear axle.
    float cgToFront = 1.25f;
    float cgToRear = 1.25f;
    /// Yaw inertia per kilogram of mass (square metres).
    float yawInertiaPerMass = 1.6f;
    /// Tyre friction: the side force of an axle peaks at grip x its load.
    float grip = 1.3f;
    /// Slip angle (degrees) at which the side force peaks; beyond it the force falls away
    /// towards four fifths of the peak.
    float peakSlipDegrees = 7.0f;
    /// Share of the rear axle's grip left while the handbrake locks it.
    float handbrakeGrip = 0.3f;
    /// Largest front wheel angle (degrees) at a standstill; it shrinks with speed, halving at
    /// steerFadeSpeed, except when the wheel points into a slide (counter-steer).
    float maxSteerDegrees = 34.0f;
    float steerFadeSpeed = 22.0f;
    /// Metres per second squared at full brake.
    float brakeDeceleration = 12.0f;
    /// Speed (metres per second) up to which the engine pulls with its full force; above it
    /// the force falls as its power allows.
    float fullForceSpeed = 12.0f;
    /// Share of the speed lost per second to rolling and air.
    float drag = 0.05f;
    /// Metres per second squared of engine braking with no pedal pressed.
    float coastDeceleration = 0.6f;
};

/// A car seen from above, driven through its inputs. Every physics step it handles its boost
/// (when enabled) and, with a RigidBody on its object, drives the body as a rear-wheel-drive
/// car of two axles: side forces from each axle's slip angle that rise to a peak and fall
/// off beyond it, engine force on the rear axle (which eats into its side grip), brakes, a
/// handbrake that takes the rear axle's grip away, speed-sensitive steering and
/// counter-steer. A car reading the input actions takes its inputs from them each step.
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
    /// 0 to 1; brakes as a negative throttle does. A held brake cuts the engine.
    float brakeInput = 0.0f;
    /// -1 (full left) to 1 (full right).
    float steerInput = 0.0f;
    /// 0 to 1.
    float boostInput = 0.0f;
    bool handbrakeInput = false;
    /// Takes the inputs from the engine's input actions every physics step (the player's car).
    bool readsInput = false;
    bool boostEnabled = true;
    /// Units left.
    float boost = 100.0f;
    /// Units per second of boosting.
    float boostUsePerSecond = 10.0f;

    /// Metres per second squared at full throttle, as grip allows; boosting adds
    /// boostAcceleration.
    float acceleration = 5.0f;
    float boostAcceleration = 6.0f;
    /// Top forward speeds in metres per second; reverse reaches a third of maxSpeed.
    float maxSpeed = 35.0f;
    float boostMaxSpeed = 50.0f;
    CarModel model;

    engine::Handle<FollowCamera> followCamera;
    engine::Handle<BoostEffect> boostEffect;

    /// Forward speed in metres per second (negative in reverse).
    float ForwardSpeed() const;

    /// A vector of the ground plane (x, z).
    struct Planar {
        float x = 0.0f, z = 0.0f;
        Planar operator+(Planar o) const { return {x + o.x, z + o.z}; }
        Planar operator*(float s) const { return {x * s, z * s}; }
        float Dot(Planar o) const { return x * o.x + z * o.z; }
    };

  protected:
    void OnActivated() override;
    void OnDeactivated() override;
    void OnFixedStep() override;

  private:
    void ReadInput();
    bool CanBoost() const;
    void HandleBoost(bool boosting, float stepSeconds);
    struct PedalState {
        float vx, throttle, brake, top;
        bool boosting;
    };
    /// Newtons along the car: the rear axle's pull (negative in reverse) and the braking.
    struct Pedals {
        float drive = 0.0f;
        float braking = 0.0f;
    };
    Pedals PedalForces(const PedalState& now, float dt, float mass) const;
    void Drive(engine::RigidBody& body, bool boosting, float stepSeconds) const;
    void RollAtWalkingPace(Planar f, Planar& velocity, float& yawRate) const;

    mutable engine::HeldBehaviour<engine::RigidBody> body_;
};

}  // namespace vehicle
