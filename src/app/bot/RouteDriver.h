#pragma once

#include "platform/engine/core/Handle.h"
#include "platform/input/InputActions.h"
#include "platform/vehicle/DriftDetector.h"
#include "platform/world/LaneNetwork.h"

namespace bot {

/// The bot's hands on the wheel: follows a route ahead with a pursuit steering law, moving
/// aside to pass cars in its way, and drifts the corners, kicking the rear out with the
/// handbrake and holding the slide on the throttle, catching it when it grows too wide.
class RouteDriver {
  public:
    /// Takes up a car and the route of its place; forgets where it was on the last one.
    void Take(vehicle::DriftDetector& car, world::Route& route);
    bool Driving() const { return car_ && route_; }
    const vehicle::DriftDetector* Car() const { return car_.Get(); }
    /// What to ask of the car for the next `stepSeconds` of game time (one frame).
    input::DrivingActions Step(float stepSeconds);

  private:
    float CornerAhead(float along, float distance) const;
    float PassingOffset(engine::Vec2 here, engine::Vec2 heading) const;

    engine::Handle<vehicle::DriftDetector> car_;
    engine::Handle<world::Route> route_;
    float along_ = 0.0f;
    float kick_ = 0.0f;
    float offset_ = 0.0f;
};

}  // namespace bot
