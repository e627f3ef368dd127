#include "platform/vehicle/CarController.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/Engine.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/physics/RigidBody.h"
#include "platform/engine/storage/Log.h"

namespace vehicle {

namespace {

constexpr float kBoostInputThreshold = 0.8f;
constexpr float kBoostReserve = 5.0f;
constexpr float kBoostFieldOfView = 100.0f;
constexpr float kReverseShare = 1.0f / 3.0f;
constexpr float kFullTurnSpeed = 5.0f;

float Dot(engine::Vec3 a, engine::Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

}  // namespace

void CarController::OnFixedStep() {
    const float step = GetEngine().DeltaTime();
    const bool boosting = boostEnabled && CanBoost();
    if (boostEnabled) {
        HandleBoost(boosting, step);
    }
    if (auto* body = Object().GetBehaviour<engine::RigidBody>()) {
        Drive(*body, boosting, step);
    }
}

bool CarController::CanBoost() const {
    return boostInput >= kBoostInputThreshold && throttleInput >= kBoostInputThreshold &&
           boost > kBoostReserve;
}

void CarController::HandleBoost(bool boosting, float stepSeconds) {
    FollowCamera* view = followCamera.Get();
    BoostEffect* effect = boostEffect.Get();
    if (!boosting) {
        if (view != nullptr) {
            view->largestFieldOfView = FollowCamera::kDefaultFieldOfView;
        }
        if (effect != nullptr) {
            effect->PlayNoseFX(false);
        }
        return;
    }
    engine::Log::Info("Nosing....");
    boost = std::max(boost - boostUsePerSecond * stepSeconds, 0.0f);
    if (view == nullptr) {
        return;
    }
    engine::Log::Info("Changing FOV");
    view->largestFieldOfView = kBoostFieldOfView;
    if (effect != nullptr) {
        effect->PlayNoseFX(true);
    }
    view->ApproachFieldOfView(kBoostFieldOfView, stepSeconds);
}

void CarController::Drive(engine::RigidBody& body, bool boosting, float stepSeconds) const {
    const engine::Vec3 forward = GetTransform().Forward();
    const engine::Vec3 right = GetTransform().Right();
    const engine::Vec3 velocity = body.Velocity();
    float forwardSpeed = Dot(velocity, forward);
    float sideSpeed = Dot(velocity, right);

    const float top = boosting ? boostMaxSpeed : maxSpeed;
    if (forwardSpeed > top) {
        // Coming off a boost the car sheds its extra speed instead of snapping back.
        forwardSpeed = std::max(top, forwardSpeed - acceleration * stepSeconds);
    } else {
        const float push = throttleInput * acceleration + (boosting ? boostAcceleration : 0.0f);
        forwardSpeed =
            std::clamp(forwardSpeed + push * stepSeconds, -maxSpeed * kReverseShare, top);
    }
    sideSpeed *= 1.0f - std::min(grip * stepSeconds, 1.0f);
    body.Velocity(forward * forwardSpeed + right * sideSpeed);

    // A car turns only as it rolls, and the wheel works the other way in reverse.
    const float rolling = std::min(std::abs(forwardSpeed) / kFullTurnSpeed, 1.0f);
    const float direction = forwardSpeed < 0.0f ? -1.0f : 1.0f;
    body.AngularVelocity(steerInput * turnRate * rolling * direction);
}

}  // namespace vehicle
