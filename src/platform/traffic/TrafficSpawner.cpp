/*
 * Keeps up to maxActiveVehicles traffic cars driving around the player from a pool of copies. Each
 * frame drops pool entries whose car is gone, switches off cars over the budget, too far away or
 * asking to retire, and then fills the free places. Filling pairs a spot from FreeSpot with a car
 * from IdleCar, and Bring puts the two together. Retired cars are switched off and not removed,
 * which is what lets IdleCar use them again.
 */
#include "platform/traffic/TrafficSpawner.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/physics/RigidBody.h"
#include "platform/engine/scene/Engine.h"
#include "platform/traffic/LaneFollower.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/Vehicles.h"

namespace traffic {

namespace {

using world::Ground;

// A spot this far behind the player still counts as beside it.
constexpr float kBesideMetres = 10.0f;
// A new car starts at this share of its cruise speed.
constexpr float kStartShare = 0.6f;

bool InPlay(const engine::SceneObject* car) {
    return car != nullptr && car->OwnActive();
}

}  // namespace

int TrafficSpawner::ActiveCount() const {
    return static_cast<int>(std::count_if(pool_.begin(), pool_.end(),
                                          [](const PoolCar& p) { return InPlay(p.car.Get()); }));
}

void TrafficSpawner::OnFrameStep() {
    // Must come first: IdleCar uses the pooled handles without checking them for null.
    std::erase_if(pool_, [](const PoolCar& p) { return !p.car; });
    // Runs before the player check, so the budget holds even when there is no player.
    RetireExtraCars();
    const engine::SceneObject* centre = player.Get();
    if (centre == nullptr) {
        return;
    }
    RetireCars(centre->GetTransform().Position());
    Spot spot{};
    // Each Bring switches one more car on, which raises ActiveCount and lets the loop end.
    // Retiring came before it, so places freed this frame can be filled in the same frame.
    while (ActiveCount() < maxActiveVehicles && FreeSpot(*centre, spot)) {
        engine::SceneObject* car = IdleCar();
        if (car == nullptr) {
            return;
        }
        Bring(*car, spot);
    }
}

void TrafficSpawner::RetireCars(engine::Vec3 centre) {
    for (PoolCar& pooled : pool_) {
        engine::SceneObject* car = pooled.car.Get();
        // Also rules out a null car before it is dereferenced below.
        if (!InPlay(car)) {
            continue;
        }
        const auto* driver = pooled.driver.On(*car);
        const float distance = world::Length(Ground(car->GetTransform().Position() - centre));
        if (distance > spawnRadius || (driver != nullptr && driver->NeedsRetiring())) {
            car->SetSwitchedOn(false);
        }
    }
}

// A budget lowered during play takes the latest cars out first.
void TrafficSpawner::RetireExtraCars() {
    int active = ActiveCount();
    // The pool is in the order the copies were made, so "latest" means the newest copy and not the
    // car most recently brought into play. With 8 active and a budget of 5, the last three active
    // entries go.
    for (auto p = pool_.rbegin(); p != pool_.rend() && active > maxActiveVehicles; ++p) {
        if (engine::SceneObject* car = p->car.Get(); InPlay(car)) {
            car->SetSwitchedOn(false);
            --active;
        }
    }
}

// Measures between centres on the ground, against all cars that Vehicles lists as in play and not
// just the pool.
bool TrafficSpawner::IsClear(engine::Vec2 where) const {
    const auto& cars = vehicle::Vehicles::Of(GetEngine()).InPlay();
    return std::none_of(cars.begin(), cars.end(), [&](const vehicle::CarController* car) {
        return world::Length(Ground(car->GetTransform().Position()) - where) < clearance;
    });
}

bool TrafficSpawner::FreeSpot(const engine::SceneObject& centre, Spot& spot) {
    const engine::Vec2 from = Ground(centre.GetTransform().Position());
    const engine::Vec2 facing = Ground(centre.GetTransform().Forward());
    // Best first: out of view and ahead of or beside the player, then out of view, then in
    // view ahead, then anywhere clear.
    std::vector<Spot> choices[4];
    for (const auto& network : networks) {
        if (!network || !network->IsActive()) {
            continue;
        }
        for (std::size_t lane = 0; lane < network->lanes.size(); ++lane) {
            const world::Path& path = network->lanes[lane].path;
            // A spacing of 20 on a 70 metre lane tries 10, 30, 50. The spacing must be above zero,
            // or along would never advance.
            for (float along = spotSpacing / 2; along < path.Length(); along += spotSpacing) {
                const engine::Vec2 at = path.PointAt(along);
                const float distance = world::Length(at - from);
                // RetireCars uses the same radius, so a car is not placed where that check would
                // switch it off again.
                if (distance > spawnRadius || !IsClear(at)) {
                    continue;
                }
                const bool behind = world::Dot(at - from, facing) < -kBesideMetres;
                // Out of view gives 0 ahead or 1 behind, in view 2 ahead or 3 behind. With a
                // viewDistance of 80, a spot 100 metres ahead ranks 0 and one 50 metres behind
                // ranks 3.
                const int rank = (distance > viewDistance ? 0 : 2) + (behind ? 1 : 0);
                choices[rank].push_back({network.Get(), lane, along});
            }
        }
    }
    // Draws at random within the best rank that has a spot; lower ranks are not mixed in. When
    // nothing is found, spot keeps its old value.
    for (const std::vector<Spot>& choice : choices) {
        if (!choice.empty()) {
            spot = choice[static_cast<std::size_t>(
                GetEngine().GetRandom().Between(0, static_cast<int>(choice.size())))];
            return true;
        }
    }
    return false;
}

engine::SceneObject* TrafficSpawner::IdleCar() {
    for (const PoolCar& pooled : pool_) {
        engine::SceneObject* car = pooled.car.Get();
        // A car awaiting removal is passed over, since it would vanish after being brought back.
        // The pool grows only when no car in it can be reused.
        if (!car->OwnActive() && !car->IsRemovalPending()) {
            return car;
        }
    }
    // Unset handles are left out first, so the draw is among usable templates only. With none, the
    // null result ends the filling for this frame.
    std::vector<engine::SceneObject*> templates;
    for (const auto& original : trafficCars) {
        if (original) {
            templates.push_back(original.Get());
        }
    }
    if (templates.empty()) {
        return nullptr;
    }
    const int pick = GetEngine().GetRandom().Between(0, static_cast<int>(templates.size()));
    // Built inside a batch and switched off before it ends, so that a template left active
    // in the scene gives a copy whose behaviours wake only when the copy comes into play.
    engine::Engine::Batch batch(GetEngine());
    engine::SceneObject& copy =
        GetEngine().Copy(*templates[static_cast<std::size_t>(pick)], &Object());
    copy.SetSwitchedOn(false);
    pool_.push_back({copy, {}});
    return &copy;
}

void TrafficSpawner::Bring(engine::SceneObject& car, const Spot& spot) {
    const world::Path& path = spot.network->lanes[spot.lane].path;
    const engine::Vec2 at = path.PointAt(spot.along);
    const engine::Vec2 heading = path.DirectionAt(spot.along);
    // The height stays as the car had it, because lanes give ground positions only; a Vec2's y is
    // the world's z.
    car.GetTransform().Position({at.x, car.GetTransform().Position().y, at.y});
    // The arguments are x then y, so the angle is measured from the z axis: a heading of (0, 1)
    // gives 0 degrees and (1, 0) gives 90.
    const float degrees = std::atan2(heading.x, heading.y) * 180.0f / std::numbers::pi_v<float>;
    car.GetTransform().Euler({0.0f, degrees, 0.0f});
    float speed = 0.0f;
    if (auto* driver = car.GetBehaviour<LaneFollower>()) {
        driver->Place(*spot.network, spot.lane, spot.along);
        // A cruise speed of 12 starts the car at 7.2 m/s; a car without a LaneFollower starts at
        // rest.
        speed = driver->cruiseSpeed * kStartShare;
    }
    if (auto* body = car.GetBehaviour<engine::RigidBody>()) {
        // Overwrites both velocities, so a reused car does not carry over the motion it had when
        // it was retired.
        body->Velocity(engine::Vec3{heading.x, 0.0f, heading.y} * speed);
        body->AngularVelocity(0.0f);
    }
    // Comes last, so the car wakes with its lane, position and speed already set, and the driver's
    // OnActivated clears the old timers and retire request.
    car.SetSwitchedOn(true);
}

}  // namespace traffic
