#pragma once

#include <cstdint>
#include <functional>

#include "platform/engine/physics/RigidBody.h"
#include "platform/engine/scene/Behaviour.h"
#include "platform/engine/scene/Held.h"

namespace vehicle {

/// Tells a car's drifting: while the angle between the car's heading and its direction of
/// travel is above slipThresholdDegrees at a speed above minSpeed, it calls onDriftStep
/// stepsPerSecond times a second of game time; a slide shorter than one interval calls
/// nothing. Needs a RigidBody on its object.
class DriftDetector : public engine::Behaviour {
  public:
    float slipThresholdDegrees = 12.0f;
    /// Metres per second.
    float minSpeed = 8.0f;
    /// 15 a second: 0.1 a step fills a meter target of 10 in about 6.7 s of drifting, two
    /// long corners.
    float stepsPerSecond = 15.0f;
    /// Run at each drift step (the drift meter's step).
    std::function<void()> onDriftStep;

    bool Drifting() const { return drifting_; }
    /// Degrees between heading and travel at the last physics step (0 to 90; reversing
    /// straight counts as 0).
    float SlipDegrees() const { return slipDegrees_; }
    /// Drift steps called so far.
    std::int64_t Steps() const { return steps_; }

  protected:
    void OnFixedStep() override;

  private:
    bool drifting_ = false;
    float slipDegrees_ = 0.0f;
    double held_ = 0.0;
    std::int64_t steps_ = 0;
    engine::HeldBehaviour<engine::RigidBody> body_;
};

}  // namespace vehicle
