#pragma once

#include <cstddef>

#include "platform/engine/core/Handle.h"
#include "platform/engine/scene/Behaviour.h"
#include "platform/engine/scene/Held.h"
#include "platform/world/LaneNetwork.h"
#include "platform/world/UnsetReport.h"

namespace vehicle {
class CarController;
}  // namespace vehicle

namespace traffic {

/// A traffic driver: each physics step it steers its car's CarController along its lane at
/// its own cruise speed, slows for the car ahead on its lane so as to stop `gap` metres
/// behind it, and where the lane ends takes one of the lanes that go on from there (chosen
/// with the engine's random numbers). Stuck after a crash it backs up and tries again; a car
/// stuck too long or thrown far off its lane asks to be retired.
class LaneFollower : public engine::Behaviour {
  public:
    engine::Handle<world::LaneNetwork> network;
    std::size_t lane = 0;
    /// Metres per second.
    float cruiseSpeed = 12.0f;
    /// Metres ahead on the lane it steers at.
    float lookAhead = 9.0f;
    /// Metres kept to the car ahead when stopped, plus headwaySeconds of its own speed.
    float gap = 7.0f;
    float headwaySeconds = 1.0f;

    /// Puts the driver on `laneIndex` of `lanes` at distance `along` (its car is placed by
    /// the caller).
    void Place(world::LaneNetwork& lanes, std::size_t laneIndex, float along);
    /// Distance along the lane at the last step.
    float Along() const { return along_; }
    /// Metres to the car ahead on its lane at the last step (a large number when none).
    float ClearAhead() const { return clearAhead_; }
    bool NeedsRetiring() const { return retire_; }

  protected:
    void OnActivated() override;
    void OnFixedStep() override;

  private:
    const world::Lane* CurrentLane() const;
    engine::Vec2 AimPoint(const world::Lane& current);
    float MeasureClearAhead() const;

    float along_ = 0.0f;
    float clearAhead_ = 0.0f;
    std::size_t nextLane_ = 0;
    bool nextChosen_ = false;
    float stuck_ = 0.0f;
    float offLane_ = 0.0f;
    float backingUp_ = 0.0f;
    int attempts_ = 0;
    float stuckAt_ = 0.0f;
    bool retire_ = false;
    world::UnsetReport unset_;
    engine::HeldBehaviour<vehicle::CarController> car_;
};

}  // namespace traffic
