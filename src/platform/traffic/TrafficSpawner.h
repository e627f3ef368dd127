#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Handle.h"
#include "platform/engine/core/SceneObject.h"

namespace traffic {

/// Keeps traffic around the player. Each frame step it takes out of play the cars that are
/// farther from the player than the spawn radius, then brings cars into play at free spawn
/// points within the radius until maxActiveVehicles drive. Cars are copies of the templates,
/// made under the spawner's object when first needed and used again after they leave play.
class TrafficSpawner : public engine::Behaviour {
  public:
    /// Cars in play at most.
    std::int32_t maxActiveVehicles = 10;
    /// World units from the player, in the ground plane.
    float spawnRadius = 300.0f;
    /// Traffic cars to copy, kept inactive in the scene; each copy drives on its own.
    std::vector<engine::Handle<engine::SceneObject>> trafficCars;
    /// Places on the lanes where cars come into play, facing along the lane.
    std::vector<engine::Handle<engine::SceneObject>> spawnPoints;
    /// The object whose surroundings get traffic; with none nothing is spawned.
    engine::Handle<engine::SceneObject> player;

    /// Copies in play now.
    int ActiveCount() const;

  protected:
    void OnFrameStep() override;

  private:
    void RetireFarCars(engine::Vec3 centre);
    void RetireExtraCars();
    engine::SceneObject* FreeSpawnPoint(engine::Vec3 centre);
    engine::SceneObject* IdleCar();
    bool IsOccupied(const engine::SceneObject& point) const;

    std::vector<engine::Handle<engine::SceneObject>> pool_;
};

}  // namespace traffic
