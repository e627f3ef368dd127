/*
 * Drives one traffic car along a lane by writing throttle and steer inputs to its CarController.
 * Each physics step finds the car's place on the lane, moves on to the chosen next lane near the
 * end, picks an aim point, and derives a wanted speed from the room ahead. Timers for being stuck
 * and off the lane then decide between normal driving, backing up and asking for retirement. Place
 * sets the lane and OnActivated clears the timers, so a reused car needs both.
 */
#include "platform/traffic/LaneFollower.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/scene/Engine.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/Vehicles.h"
#include "platform/world/Steering.h"

namespace traffic {

namespace {

using engine::Vec2;
using world::Ground;

constexpr float kFullLockDegrees = 25.0f;
// Cars whose centres lie within this many metres of the lane's line count as on it.
constexpr float kLaneHalfWidth = 2.2f;
constexpr float kLookRange = 60.0f;
constexpr float kSearchWindow = 25.0f;
constexpr float kStuckSpeed = 0.5f;
constexpr float kStuckBeforeBackingUp = 2.0f;
constexpr float kBackUpSeconds = 1.0f;
constexpr int kBackUpsBeforeRetiring = 2;
// Getting this far past where it first got stuck counts as having got free.
constexpr float kProgressMetres = 10.0f;
constexpr float kOffLaneDistance = 12.0f;
constexpr float kOffLaneSeconds = 3.0f;

}  // namespace

void LaneFollower::Place(world::LaneNetwork& lanes, std::size_t laneIndex, float along) {
    network = lanes;
    lane = laneIndex;
    along_ = along;
    nextChosen_ = false;
}

void LaneFollower::OnActivated() {
    stuck_ = offLane_ = backingUp_ = 0.0f;
    attempts_ = 0;
    retire_ = false;
}

// Returns null for no network, an index out of range or an empty path; the step then ends without
// writing any inputs.
const world::Lane* LaneFollower::CurrentLane() const {
    if (!network || lane >= network->lanes.size() || network->lanes[lane].path.Empty()) {
        return nullptr;
    }
    return &network->lanes[lane];
}

Vec2 LaneFollower::AimPoint(const world::Lane& current) {
    const world::Path& path = current.path;
    const float left = path.Length() - along_;
    // A closed lane, or one with nothing after it, passes PointAt a distance that may lie beyond
    // the path's length.
    if (path.Closed() || left >= lookAhead || current.next.empty()) {
        return path.PointAt(along_ + lookAhead);
    }
    // The choice is kept until the lane changes; a new draw each step would make the aim jump
    // between branches.
    if (!nextChosen_) {
        const int pick = GetEngine().GetRandom().Between(0, static_cast<int>(current.next.size()));
        nextLane_ = current.next[static_cast<std::size_t>(pick)];
        nextChosen_ = true;
    }
    const world::Path& next = network->lanes[nextLane_].path;
    // With 5 metres left and a lookAhead of 9, the aim lies 4 metres into the next lane.
    return next.PointAt(lookAhead - left);
}

// The nearest car in play ahead of this one and close to its line of travel.
float LaneFollower::MeasureClearAhead() const {
    const engine::Vec3 here = GetTransform().Position();
    const Vec2 forward = Ground(GetTransform().Forward());
    float nearest = 1e9f;
    for (const vehicle::CarController* other : vehicle::Vehicles::Of(GetEngine()).InPlay()) {
        if (&other->Object() == &Object()) {
            continue;
        }
        const Vec2 to = Ground(other->GetTransform().Position() - here);
        const float ahead = world::Dot(to, forward);
        // The cross product gives the sideways offset from the car's straight line of travel: a
        // car 20 metres ahead and 3 to the side is ignored.
        const float side = to.x * forward.y - to.y * forward.x;
        if (ahead > 0.0f && ahead < kLookRange && std::abs(side) < kLaneHalfWidth) {
            nearest = std::min(nearest, ahead);
        }
    }
    return nearest;
}

void LaneFollower::OnFixedStep() {
    auto* car = car_.On(Object());
    if (unset_.Missing(*this, car != nullptr, "CarController") ||
        unset_.Missing(*this, static_cast<bool>(network), "network")) {
        return;
    }
    const world::Lane* current = CurrentLane();
    if (current == nullptr) {
        return;
    }
    const float dt = GetEngine().StepSeconds();
    const Vec2 here = Ground(GetTransform().Position());
    along_ = current->path.Nearest(here, along_, kSearchWindow);
    if (!current->path.Closed() && nextChosen_ && current->path.Length() - along_ < 1.0f) {
        lane = nextLane_;
        nextChosen_ = false;
        current = &network->lanes[lane];
        // Searches without the old along_, which was measured on another path.
        along_ = current->path.Nearest(here);
        attempts_ = 0;
    }
    const Vec2 aim = AimPoint(*current);

    const float offBy = world::Length(here - current->path.PointAt(along_));
    offLane_ = offBy > kOffLaneDistance ? offLane_ + dt : 0.0f;

    const float speed = car->ForwardSpeed();
    clearAhead_ = MeasureClearAhead();
    const float room = clearAhead_ - gap;
    // With a gap of 7 and a headway of 1 second, 17 metres clear gives 10 m/s, and 30 metres is
    // capped at cruiseSpeed. The floor of 0.1 avoids division by zero; cruiseSpeed must not be
    // negative, as std::clamp needs ordered bounds.
    const float wanted = std::clamp(room / std::max(headwaySeconds, 0.1f), 0.0f, cruiseSpeed);

    const bool blocked = wanted < 1.0f;
    if (along_ > stuckAt_ + kProgressMetres) {
        attempts_ = 0;
    }
    // Waiting behind another car is not being stuck, so a blocked step restarts the timer, as
    // backing up does.
    stuck_ = !blocked && std::abs(speed) < kStuckSpeed && backingUp_ <= 0.0f ? stuck_ + dt : 0.0f;
    if (stuck_ > kStuckBeforeBackingUp) {
        stuck_ = 0.0f;
        backingUp_ = kBackUpSeconds;
        // Only the first attempt of a series records the place, so progress is measured from
        // there. The third attempt without progress takes attempts_ to 3 and sets retire_, which
        // holds until the next activation.
        stuckAt_ = attempts_++ == 0 ? along_ : stuckAt_;
    }
    retire_ = retire_ || attempts_ > kBackUpsBeforeRetiring || offLane_ > kOffLaneSeconds;

    const Vec2 forward = Ground(GetTransform().Forward());
    const Vec2 to = aim - here;
    const float angle = world::AimDegrees(forward, to);
    float steer = world::SteerFor(angle, kFullLockDegrees);
    car->handbrakeInput = false;
    if (backingUp_ > 0.0f) {
        backingUp_ -= dt;
        car->throttleInput = -1.0f;
        // In reverse the opposite lock still turns the nose towards the aim.
        car->steerInput = -steer;
        return;
    }
    if (stuck_ > kStuckBeforeBackingUp &&
        static_cast<int>(stuck_ / kStuckBeforeBackingUp) % 2 == 1) {
        backingUp_ = kBackUpSeconds;
    }
    if (speed > wanted + 0.5f || blocked) {
        // At 12 m/s with 10 wanted this gives -0.8.
        car->throttleInput = -std::clamp((speed - wanted) * 0.4f, 0.3f, 1.0f);
        // Negative throttle also drives the car backwards, so a blocked car that has all but
        // stopped gets none.
        if (blocked && speed < 0.5f) {
            car->throttleInput = 0.0f;
        }
    } else {
        // The added 0.2 keeps some throttle on at the wanted speed; 2 m/s below it gives 0.8.
        car->throttleInput = std::clamp((wanted - speed) * 0.3f + 0.2f, 0.0f, 1.0f);
    }
    car->steerInput = steer;
}

}  // namespace traffic
