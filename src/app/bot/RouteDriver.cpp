#include "app/bot/RouteDriver.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/physics/RigidBody.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/Vehicles.h"
#include "platform/world/Steering.h"

namespace bot {

namespace {

using engine::Vec2;
using world::Ground;

constexpr float kFullLockDegrees = 22.0f;
constexpr float kSearchWindow = 40.0f;
constexpr float kKickSeconds = 0.4f;
// Cars this far ahead and this close to the line being driven are passed this far aside.
constexpr float kPassLookMetres = 55.0f;
constexpr float kPassWidth = 3.0f;
constexpr float kPassOffset = 4.5f;

float TurnDegrees(Vec2 from, Vec2 to) {
    return std::abs(world::AimDegrees(from, to));
}

}  // namespace

void RouteDriver::Take(vehicle::DriftDetector& car, world::Route& route) {
    if (car_.Get() == &car && route_.Get() == &route) {
        return;
    }
    car_ = car;
    route_ = route;
    along_ = route.path.Nearest(Ground(car.GetTransform().Position()));
    kick_ = 0.0f;
    offset_ = 0.0f;
}

// The largest change of direction over the stretch of route ahead, in degrees.
float RouteDriver::CornerAhead(float along, float distance) const {
    const world::Path& path = route_->path;
    const Vec2 now = path.DirectionAt(along);
    float widest = 0.0f;
    for (float d = 5.0f; d <= distance; d += 5.0f) {
        widest = std::max(widest, TurnDegrees(now, path.DirectionAt(along + d)));
    }
    return widest;
}

// Metres to the left of the route to drive at: away from the nearest car ahead that is close
// to the line being driven, back on the route once the way is clear.
float RouteDriver::PassingOffset(Vec2 here, Vec2 heading) const {
    const Vec2 left{-heading.y, heading.x};
    float nearest = kPassLookMetres;
    float offset = 0.0f;
    for (const vehicle::CarController* other : vehicle::Vehicles::Of(car_->GetEngine()).InPlay()) {
        if (&other->Object() == &car_->Object()) {
            continue;
        }
        const Vec2 to = Ground(other->GetTransform().Position()) - here;
        const float ahead = world::Dot(to, heading);
        const float side = world::Dot(to, left);
        if (ahead > 0.0f && ahead < nearest && std::abs(side - offset_) < kPassWidth) {
            nearest = ahead;
            offset = side > 0.0f ? -kPassOffset : kPassOffset;
        }
    }
    return nearest < kPassLookMetres ? offset : 0.0f;
}

input::DrivingActions RouteDriver::Step(float stepSeconds) {
    input::DrivingActions drive;
    if (!Driving()) {
        return drive;
    }
    const world::Path& path = route_->path;
    const engine::Transform& pose = car_->GetTransform();
    const Vec2 here = Ground(pose.Position());
    const Vec2 heading = Ground(pose.Forward());
    const auto* body = car_->Object().GetBehaviour<engine::RigidBody>();
    const Vec2 velocity = body != nullptr ? Ground(body->Velocity()) : Vec2{};
    const float speed = world::Length(velocity);
    along_ = path.Nearest(here, along_, kSearchWindow);

    // Pursuit: steer the nose at a point ahead on the route, moved aside to pass a car in
    // the way; in a slide this counter-steers.
    const float lookAhead = 7.0f + 0.45f * speed;
    offset_ = PassingOffset(here, heading);
    const Vec2 to =
        path.PointAt(along_ + lookAhead) + path.LeftAt(along_ + lookAhead) * offset_ - here;
    const float angle = world::AimDegrees(heading, to);
    drive.steer = world::SteerFor(angle, kFullLockDegrees);

    const float corner = CornerAhead(along_, 20.0f + 1.5f * speed);
    const float wanted = std::clamp(44.0f - 0.33f * corner, 12.0f, 44.0f);
    const float slip = car_->SlipDegrees();
    if (speed > wanted + 3.0f) {
        drive.brake = std::clamp((speed - wanted) / 10.0f, 0.2f, 1.0f);
    } else {
        drive.throttle = slip > 40.0f ? 0.3f : 1.0f;
    }
    // A sharp corner at speed: a flick of the handbrake puts the rear out.
    kick_ = std::max(kick_ - stepSeconds, 0.0f);
    if (kick_ == 0.0f && corner > 40.0f && speed > 13.0f && slip < 10.0f &&
        std::abs(angle) > 5.0f) {
        kick_ = kKickSeconds;
    }
    drive.handbrake = kick_ > kKickSeconds / 2.0f;
    drive.boost = corner < 8.0f && speed > 15.0f && slip < 5.0f;
    return drive;
}

}  // namespace bot
