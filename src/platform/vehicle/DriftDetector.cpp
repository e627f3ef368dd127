/*
 * Splits a car's ground-plane velocity into parts along and across its heading, takes the slip
 * angle from them, and turns time spent sliding into evenly spaced callbacks.
 */
#include "platform/vehicle/DriftDetector.h"

#include <cmath>
#include <numbers>

#include "platform/engine/physics/RigidBody.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/scene/SceneObject.h"

namespace vehicle {

void DriftDetector::OnFixedStep() {
    const auto* body = body_.On(Object());
    if (body == nullptr) {
        drifting_ = false;
        return;
    }
    const engine::Vec3 velocity = body->Velocity();
    const engine::Vec3 forward = GetTransform().Forward();
    const float along = velocity.x * forward.x + velocity.z * forward.z;
    const float side = velocity.x * forward.z - velocity.z * forward.x;
    const float speed = std::sqrt(along * along + side * side);
    slipDegrees_ = std::atan2(std::abs(side), std::abs(along)) * 180.0f / std::numbers::pi_v<float>;
    drifting_ = speed > minSpeed && slipDegrees_ > slipThresholdDegrees;
    // Leftover time is dropped when a slide ends, so short slides never add up to a step; the rate
    // check also keeps the division below from zero.
    if (!drifting_ || !(stepsPerSecond > 0.0f)) {
        held_ = 0.0;
        return;
    }
    held_ += GetEngine().StepSeconds();
    const double interval = 1.0 / stepsPerSecond;
    // A little slack keeps whole intervals from being lost to rounding of the step sums.
    while (held_ + 1e-6 >= interval) {
        held_ -= interval;
        ++steps_;
        if (onDriftStep) {
            onDriftStep();
        }
    }
}

}  // namespace vehicle
