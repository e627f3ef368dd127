#include "platform/vehicle/CarController.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/physics/RigidBody.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/storage/Log.h"
#include "platform/input/InputActions.h"
#include "platform/vehicle/Vehicles.h"

namespace vehicle {

namespace {

constexpr float kBoostInputThreshold = 0.8f;
constexpr float kBoostReserve = 5.0f;
constexpr float kBoostFieldOfView = 100.0f;
constexpr float kReverseShare = 1.0f / 3.0f;
constexpr float kGravity = 9.81f;
constexpr float kRadians = std::numbers::pi_v<float> / 180.0f;
// The tyre curve sin(C atan(B slip)): C sets how far the force falls beyond its peak.
constexpr float kCurveShape = 1.4f;
// Below this forward speed slip angles are taken at this speed, which keeps them finite.
constexpr float kSlipFloorSpeed = 3.0f;
// The tyre forces are worked out in this many parts of a physics step: stiff tyres at low
// speed would otherwise overshoot.
constexpr int kSubsteps = 4;
// Below this forward speed the car rolls where its wheels point rather than sliding.
constexpr float kRollingSpeed = 4.0f;
// A car at rest with no pedal pressed stays put instead of creeping.
constexpr float kRestSpeed = 0.3f;
// Going faster than its top speed (coming off a boost) a car sheds this share of its
// acceleration each second.
constexpr float kShedShare = 0.5f;
// The engine's pull fades to nothing over this top share of the top speed.
constexpr float kTopBand = 0.15f;
// Share of the braking done by the front axle.
constexpr float kFrontBrakeShare = 0.6f;
// Share of the full pull available in reverse.
constexpr float kReversePull = 0.6f;

using Planar = CarController::Planar;

Planar Flat(engine::Vec3 v) {
    return {v.x, v.z};
}

float TyreCurve(float slip, float peakSlip) {
    const float stiffness = std::tan(std::numbers::pi_v<float> / (2.0f * kCurveShape)) / peakSlip;
    return std::sin(kCurveShape * std::atan(stiffness * slip));
}

}  // namespace

void CarController::OnActivated() {
    Vehicles::Of(GetEngine()).Add(*this);
}

void CarController::OnDeactivated() {
    Vehicles::Of(GetEngine()).Remove(*this);
}

float CarController::ForwardSpeed() const {
    const auto* body = body_.On(Object());
    if (body == nullptr) {
        return 0.0f;
    }
    return Flat(body->Velocity()).Dot(Flat(GetTransform().Forward()));
}

void CarController::OnFixedStep() {
    if (readsInput) {
        ReadInput();
    }
    const float step = GetEngine().StepSeconds();
    const bool boosting = boostEnabled && CanBoost();
    if (boostEnabled) {
        HandleBoost(boosting, step);
    }
    if (auto* body = body_.On(Object())) {
        Drive(*body, boosting, step);
    }
}

void CarController::ReadInput() {
    const input::DrivingActions actions = input::InputActions::Of(GetEngine()).Driving();
    throttleInput = actions.throttle;
    brakeInput = actions.brake;
    steerInput = actions.steer;
    handbrakeInput = actions.handbrake;
    boostInput = actions.boost ? 1.0f : 0.0f;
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

// Works in the ground plane with the heading of this step: f ahead, r to the right, and a
// yaw rate that is positive when the car turns to the right.
CarController::Pedals CarController::PedalForces(const PedalState& now, float dt,
                                                 float mass) const {
    Pedals pedals;
    if (now.brake > 0.0f) {
        // Braking while rolling forward; once stopped the brake pedal reverses.
        if (now.vx > 1.0f) {
            pedals.braking = now.brake * model.brakeDeceleration * mass;
        } else if (now.vx > -maxSpeed * kReverseShare) {
            pedals.drive = -now.brake * acceleration * mass * kReversePull;
        }
    } else if (now.vx > now.top) {
        pedals.braking = kShedShare * acceleration * mass;
    } else if (now.throttle == 0.0f && now.vx != 0.0f) {
        pedals.braking = std::min(model.coastDeceleration * mass, std::abs(now.vx) * mass / dt);
    } else if (now.throttle > 0.0f) {
        const float pull = acceleration + (now.boosting ? boostAcceleration : 0.0f);
        const float powerShare = std::min(1.0f, model.fullForceSpeed / std::max(now.vx, 1.0f));
        const float nearTop = std::clamp((now.top - now.vx) / (kTopBand * now.top), 0.0f, 1.0f);
        pedals.drive = now.throttle * pull * mass * powerShare * nearTop;
    }
    return pedals;
}

void CarController::Drive(engine::RigidBody& body, bool boosting, float stepSeconds) const {
    const CarModel& m = model;
    const float mass = body.Mass();
    const float wheelbase = m.cgToFront + m.cgToRear;
    const float inertia = mass * m.yawInertiaPerMass;
    const float frontLoad = mass * kGravity * m.cgToRear / wheelbase;
    const float rearLoad = mass * kGravity * m.cgToFront / wheelbase;
    const float peakSlip = m.peakSlipDegrees * kRadians;
    const Planar f = Flat(GetTransform().Forward());
    const Planar r{f.z, -f.x};

    const float throttle = std::clamp(throttleInput, 0.0f, 1.0f);
    const float brake = std::clamp(std::max(brakeInput, -throttleInput), 0.0f, 1.0f);
    const float top = boosting ? boostMaxSpeed : maxSpeed;
    Planar velocity = Flat(body.Velocity());
    float yawRate = body.AngularVelocity() * kRadians;

    if (throttle == 0.0f && brake == 0.0f && std::sqrt(velocity.Dot(velocity)) < kRestSpeed) {
        body.Velocity({});
        body.AngularVelocity(0.0f);
        return;
    }
    const float dt = stepSeconds / kSubsteps;
    for (int part = 0; part < kSubsteps; ++part) {
        const float vx = velocity.Dot(f);
        const float vy = velocity.Dot(r);
        const float direction = vx < 0.0f ? -1.0f : 1.0f;
        const float along = std::max(std::abs(vx), kSlipFloorSpeed);

        // Steering: less lock at speed, full lock when the wheel points into a slide.
        const bool counterSteer = steerInput * vy > 0.0f && std::abs(vy) > 0.1f * along;
        const float lock = counterSteer
                               ? m.maxSteerDegrees
                               : m.maxSteerDegrees / (1.0f + std::abs(vx) / m.steerFadeSpeed);
        const float wheel = std::clamp(steerInput, -1.0f, 1.0f) * lock * kRadians;

        const Pedals pedals = PedalForces({vx, throttle, brake, top, boosting}, dt, mass);
        const float drive = pedals.drive;
        const float braking = pedals.braking;
        const float rearLimit = m.grip * rearLoad * (handbrakeInput ? m.handbrakeGrip : 1.0f);
        const float frontLong = -direction * braking * kFrontBrakeShare;
        float rearLong = drive - direction * braking * (1.0f - kFrontBrakeShare);
        if (handbrakeInput && std::abs(vx) > 0.5f) {
            rearLong -= direction * rearLimit;
        }
        rearLong = std::clamp(rearLong, -rearLimit, rearLimit);

        // Side forces from the slip angles; whatever the rear spends pulling it lacks sideways.
        const float frontSlip = std::atan2(vy + yawRate * m.cgToFront, along) - wheel * direction;
        const float rearSlip = std::atan2(vy - yawRate * m.cgToRear, along);
        const float rearShare =
            std::sqrt(std::max(0.0f, 1.0f - (rearLong / rearLimit) * (rearLong / rearLimit)));
        // At walking pace the rolling blend below turns the car; slip angles mean nothing there.
        const float sliding = std::min(std::sqrt(velocity.Dot(velocity)) / kRollingSpeed, 1.0f);
        const float frontSide = -m.grip * frontLoad * TyreCurve(frontSlip, peakSlip) * sliding;
        const float rearSide = -rearLimit * rearShare * TyreCurve(rearSlip, peakSlip) * sliding;

        const float forceAlong = frontLong * std::cos(wheel) - frontSide * std::sin(wheel) +
                                 rearLong - m.drag * mass * vx;
        const float forceSide = frontSide * std::cos(wheel) + frontLong * std::sin(wheel) +
                                rearSide - m.drag * mass * vy;
        const float torque =
            m.cgToFront * (frontSide * std::cos(wheel) + frontLong * std::sin(wheel)) -
            m.cgToRear * rearSide;
        velocity = velocity + (f * forceAlong + r * forceSide) * (dt / mass);
        yawRate += torque / inertia * dt;
    }
    RollAtWalkingPace(f, velocity, yawRate);
    body.Velocity({velocity.x, 0.0f, velocity.z});
    body.AngularVelocity(yawRate / kRadians);
}

// At walking pace tyres do not slide: the car turns as its wheels point and its sideways
// motion dies, blending into the sliding model as it gathers speed.
void CarController::RollAtWalkingPace(Planar f, Planar& velocity, float& yawRate) const {
    const Planar r{f.z, -f.x};
    const float vx = velocity.Dot(f);
    const float blend = std::clamp(std::abs(vx) / kRollingSpeed, 0.0f, 1.0f);
    if (blend < 1.0f) {
        const float lock = model.maxSteerDegrees * kRadians * std::clamp(steerInput, -1.0f, 1.0f);
        const float rolling = vx * std::tan(lock) / (model.cgToFront + model.cgToRear);
        yawRate = blend * yawRate + (1.0f - blend) * rolling;
        const float vy = velocity.Dot(r) * blend;
        velocity = f * vx + r * vy;
    }
}

}  // namespace vehicle
