/*
 * Drives the CarController on the same object after a target by writing its inputs each physics
 * step. It normally aims at where the target is heading and steers by the angle to that point.
 * When the car has barely moved for too long, a timed reverse takes over, and the chase resumes
 * once that runs out.
 */
#include "platform/vehicle/Pursuit.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/physics/RigidBody.h"
#include "platform/engine/scene/Engine.h"
#include "platform/vehicle/CarController.h"
#include "platform/world/Path.h"
#include "platform/world/Steering.h"

namespace vehicle {

namespace {
// Angle to the aim point that gives full lock.
constexpr float kFullLockDegrees = 30.0f;
// Pushing at under this speed counts as stuck.
constexpr float kStuckSpeed = 1.0f;
}  // namespace

void Pursuit::OnActivated() {
    stuck_ = 0.0f;
    backingOut_ = 0.0f;
}

void Pursuit::OnFixedStep() {
    auto* car = car_.On(Object());
    if (unset_.Missing(*this, car != nullptr, "CarController") ||
        unset_.Missing(*this, static_cast<bool>(target), "target")) {
        return;
    }
    const float dt = GetEngine().StepSeconds();
    const engine::Vec3 here = GetTransform().Position();
    const engine::Vec3 forward = GetTransform().Forward();
    engine::Vec3 aim = target->GetTransform().Position();
    const float distance = engine::Vec3{aim.x - here.x, 0.0f, aim.z - here.z}.Length();
    if (const auto* body = targetBody_.On(*target)) {
        // The lead is full from twice ramDistance outwards and zero within ramDistance, so up
        // close the car aims at the target itself; at one and a half times ramDistance it is half.
        const float lead = leadSeconds * std::clamp(distance / ramDistance - 1.0f, 0.0f, 1.0f);
        aim = aim + body->Velocity() * lead;
    }
    const float angle = world::AimDegrees(world::Ground(forward), world::Ground(aim - here));
    const float speed = car->ForwardSpeed();
    const float steer = world::SteerFor(angle, kFullLockDegrees);

    if (backingOut_ > 0.0f) {
        backingOut_ -= dt;
        car->throttleInput = -1.0f;
        car->steerInput = backOutSteer_;
        return;
    }
    // One step at kStuckSpeed or faster restarts the count, so only unbroken slowness triggers
    // backing out.
    stuck_ = std::abs(speed) < kStuckSpeed ? stuck_ + dt : 0.0f;
    if (stuck_ > stuckSeconds) {
        stuck_ = 0.0f;
        backingOut_ = backOutSeconds;
        // In reverse the nose swings the other way, towards the target.
        backOutSteer_ = steer >= 0.0f ? -1.0f : 1.0f;
        ++recoveries_;
        return;
    }
    const bool tightTurn = std::abs(angle) > tightTurnDegrees && speed > tightTurnSpeed;
    // CarController treats negative throttle as braking, so this slows the car for the turn.
    car->throttleInput = tightTurn ? -0.6f : 1.0f;
    car->steerInput = steer;
    car->handbrakeInput = false;
}

}  // namespace vehicle
