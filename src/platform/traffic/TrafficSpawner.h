#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/engine/core/Handle.h"
#include "platform/engine/scene/Behaviour.h"
#include "platform/engine/scene/Held.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/world/LaneNetwork.h"

namespace traffic {

class LaneFollower;

/// Keeps traffic around the player. Each frame step it takes out of play the cars farther
/// from the player than the spawn radius and those whose driver asks to be retired, then
/// brings cars into play on the lanes of the live lane networks until maxActiveVehicles
/// drive: at spots within the radius and at least `clearance` from every car in play, out of
/// the player's view (beyond `viewDistance`) and ahead of or beside the player where such a
/// spot is free, the view counting first. Cars are copies of the templates, made under the
/// spawner's object when first needed and used again after they leave play; a template carries a
/// LaneFollower.
class TrafficSpawner : public engine::Behaviour {
  public:
    /// Cars in play at most.
    std::int32_t maxActiveVehicles = 10;
    /// World units from the player, in the ground plane.
    float spawnRadius = 300.0f;
    /// Traffic cars to copy, kept inactive in the scene; each copy drives on its own.
    std::vector<engine::Handle<engine::SceneObject>> trafficCars;
    /// The lanes of the places; only those whose object is live get traffic.
    std::vector<engine::Handle<world::LaneNetwork>> networks;
    /// The object whose surroundings get traffic; with none nothing is spawned.
    engine::Handle<engine::SceneObject> player;
    /// Metres between a new car and any car in play.
    float clearance = 10.0f;
    /// Metres from the player within which a spot counts as in view.
    float viewDistance = 60.0f;
    /// Metres between the spots tried along a lane.
    float spotSpacing = 12.0f;

    /// Copies in play now.
    int ActiveCount() const;

  protected:
    void OnFrameStep() override;

  private:
    struct Spot {
        world::LaneNetwork* network;
        std::size_t lane;
        float along;
    };

    void RetireCars(engine::Vec3 centre);
    void RetireExtraCars();
    bool FreeSpot(const engine::SceneObject& centre, Spot& spot);
    bool IsClear(engine::Vec2 where) const;
    engine::SceneObject* IdleCar();
    void Bring(engine::SceneObject& car, const Spot& spot);

    /// A car of the pool and its driver, held for the checks of every frame.
    struct PoolCar {
        engine::Handle<engine::SceneObject> car;
        engine::HeldBehaviour<LaneFollower> driver;
    };
    std::vector<PoolCar> pool_;
};

}  // namespace traffic
