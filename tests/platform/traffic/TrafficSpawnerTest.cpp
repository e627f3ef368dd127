#include "platform/traffic/TrafficSpawner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/traffic/TrafficScene.h"
#include "platform/vehicle/Vehicles.h"

namespace {

using engine::SceneObject;
using engine::Vec3;

/// A player among four long straight lanes (two each way, 3.5 m apart) and two car
/// templates with drivers.
struct SpawnScene : TrafficScene {
    SpawnScene() {
        for (const float x : {-5.25f, -1.75f}) {
            lanes.Add(world::Path({{x, 600}, {x, -600}}, false));
        }
        for (const float x : {1.75f, 5.25f}) {
            lanes.Add(world::Path({{x, -600}, {x, 600}}, false));
        }
        for (const char* name : {"Sedan", "Van"}) {
            SceneObject& original = Car(name, {}, 0.0f);
            original.SetSwitchedOn(false);
            original.AddBehaviour<traffic::LaneFollower>();
            spawner.trafficCars.emplace_back(original);
        }
        spawner.networks.emplace_back(lanes);
        spawner.player = player;
        spawner.spawnRadius = 250.0f;
        spawner.maxActiveVehicles = 8;
    }
    std::vector<SceneObject*> InPlay() const {
        std::vector<SceneObject*> active;
        for (std::size_t i = 0; i < spawnerObject.ChildCount(); ++i) {
            if (spawnerObject.Child(i).OwnActive()) {
                active.push_back(&spawnerObject.Child(i));
            }
        }
        return active;
    }

    SceneObject& player = Car("Player", {1.75f, 0, 0}, 0.0f);
    SceneObject& spawnerObject = engine.CreateObject("TrafficSpawner");
    traffic::TrafficSpawner& spawner = spawnerObject.AddBehaviour<traffic::TrafficSpawner>();
};

TEST(Traffic, SpawnerNeverPlacesACarOnTopOfAnotherOrWhereThePlayerSees) {
    SpawnScene scene;
    std::vector<const SceneObject*> seen;
    for (int frame = 0; frame < 1500; ++frame) {
        scene.Steps(1);
        // The player drives up the lanes, so the traffic around it keeps changing.
        scene.player.GetTransform().Position({1.75f, 0.0f, 0.2f * static_cast<float>(frame)});
        for (SceneObject* car : scene.InPlay()) {
            const Vec3 at = car->GetTransform().Position();
            if (std::find(seen.begin(), seen.end(), car) != seen.end()) {
                continue;
            }
            seen.push_back(car);
            // A car that has just come into play: out of view, clear of every other car.
            EXPECT_GT((at - scene.player.GetTransform().Position()).Length(),
                      scene.spawner.viewDistance);
            for (const vehicle::CarController* other :
                 vehicle::Vehicles::Of(scene.engine).InPlay()) {
                if (&other->Object() != car) {
                    EXPECT_GE((other->GetTransform().Position() - at).Length(),
                              scene.spawner.clearance - 2.0f);
                }
            }
        }
        // Cars that leave play come back fresh: forget them.
        std::erase_if(seen, [](const SceneObject* car) { return !car->OwnActive(); });
        EXPECT_LE(scene.spawner.ActiveCount(), 8);
    }
    EXPECT_EQ(scene.spawner.ActiveCount(), 8);
}

TEST(Traffic, SpawnerPlacesCarsOnTheirLaneFacingItsWay) {
    SpawnScene scene;
    scene.Steps(1);
    ASSERT_EQ(scene.InPlay().size(), 8u);
    for (const SceneObject* car : scene.InPlay()) {
        const auto* driver = car->GetBehaviour<traffic::LaneFollower>();
        const world::Path& lane = scene.lanes.lanes[driver->lane].path;
        const Vec3 at = car->GetTransform().Position();
        EXPECT_NEAR(at.x, lane.PointAt(driver->Along()).x, 0.01f);
        EXPECT_GT(car->GetTransform().Forward().z * lane.DirectionAt(0.0f).y, 0.99f);
        // Ahead of or beside the player, inside the radius.
        EXPECT_GT(at.z, -10.0f);
        EXPECT_LT(at.z, 250.0f);
    }
}

TEST(Traffic, SpawnerKeepsToALoweredBudgetAndRetiresCarsLeftBehind) {
    SpawnScene scene;
    scene.Steps(1);
    scene.spawner.maxActiveVehicles = 3;
    scene.Steps(1);
    EXPECT_EQ(scene.InPlay().size(), 3u);
    const std::vector<SceneObject*> before = scene.InPlay();
    scene.player.GetTransform().Position({1.75f, 0.0f, 2000.0f});
    scene.Steps(1);
    // Far from every lane: all cars went, none came.
    EXPECT_EQ(scene.spawner.ActiveCount(), 0);
    scene.player.GetTransform().Position({1.75f, 0.0f, 0.0f});
    scene.Steps(1);
    EXPECT_EQ(scene.spawner.ActiveCount(), 3);
    // The pool was used again rather than grown.
    EXPECT_EQ(scene.spawnerObject.ChildCount(), 8u);
}

}  // namespace
