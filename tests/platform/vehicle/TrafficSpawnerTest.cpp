/*
 * A spawner fills the surroundings of a player with copies of inactive car templates, and the
 * tests check which copies are in play after each frame. TrafficScene lays out a line of spawn
 * points and reads the result from the children of the spawner's object, where the copies are
 * kept. Tests change the player, the budget or a car, then run a frame, since the spawner reacts
 * only when the engine is stepped.
 */
#include "platform/traffic/TrafficSpawner.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/core/Engine.h"
#include "platform/engine/core/SceneObject.h"

namespace {

using engine::SceneObject;
using engine::Vec3;
using traffic::TrafficSpawner;

/// Counts its own activations, so a test sees that a copy wakes only in play.
class WakeCounter : public engine::Behaviour {
  public:
    int activations = 0;

  protected:
    void OnActivated() override { ++activations; }
};

/// A player at the origin, two inactive car templates and spawn points along the x axis
/// every 50 units from -400 to 400.
struct TrafficScene {
    TrafficScene() {
        for (const char* name : {"Sedan", "Van"}) {
            SceneObject& original = engine.CreateObject(name);
            // Switched off before the counter is added, so the template does not count an
            // activation of its own. The first test expects exactly one on each car in play.
            original.SetActive(false);
            original.AddBehaviour<WakeCounter>();
            spawner.trafficCars.emplace_back(original);
            templates.push_back(&original);
        }
        // Gives 17 points, of which five (-100, -50, 0, 50 and 100) lie within the radius of 120
        // round the origin.
        for (int x = -400; x <= 400; x += 50) {
            SceneObject& point = engine.CreateObject("Point" + std::to_string(x));
            point.GetTransform().Position({static_cast<float>(x), 0.0f, 0.0f});
            // A yaw of 90 degrees turns forward from +z to +x, the direction a placed car has to
            // take over.
            point.GetTransform().Euler({0.0f, 90.0f, 0.0f});
            spawner.spawnPoints.emplace_back(point);
        }
        spawner.player = player;
        spawner.spawnRadius = 120.0f;
        // Below the five points in reach, so by default the budget is the limit and not the number
        // of points.
        spawner.maxActiveVehicles = 3;
    }
    void Frame() { engine.StepFrame(0.02); }
    // Lists cars in play and parked ones alike, so its size shows whether the spawner made new
    // copies or used old ones again.
    std::vector<SceneObject*> Copies() const {
        std::vector<SceneObject*> copies;
        for (std::size_t i = 0; i < spawnerObject.ChildCount(); ++i) {
            copies.push_back(&spawnerObject.Child(i));
        }
        return copies;
    }
    std::vector<SceneObject*> InPlay() const {
        std::vector<SceneObject*> active;
        for (SceneObject* copy : Copies()) {
            if (copy->OwnActive()) {
                active.push_back(copy);
            }
        }
        return active;
    }

    // Declared first because the objects below are created in it. The constructor body runs after
    // all these members exist.
    engine::Engine engine;
    SceneObject& player = engine.CreateObject("Player");
    SceneObject& spawnerObject = engine.CreateObject("TrafficSpawner");
    TrafficSpawner& spawner = spawnerObject.AddBehaviour<TrafficSpawner>();
    std::vector<SceneObject*> templates;
};

TEST(Vehicle, SpawnerFillsTheBudgetAtFreePointsInsideTheRadius) {
    TrafficScene scene;
    scene.Frame();
    const auto active = scene.InPlay();
    ASSERT_EQ(active.size(), 3u);
    EXPECT_EQ(scene.spawner.ActiveCount(), 3);
    // A set keeps equal values once, so three entries prove that no two cars share a spawn point.
    std::set<float> places;
    for (SceneObject* car : active) {
        const Vec3 at = car->GetTransform().Position();
        EXPECT_LE(std::abs(at.x), 120.0f);
        EXPECT_NEAR(car->GetTransform().Forward().x, 1.0f, 1e-5f);  // along the lane
        EXPECT_EQ(car->GetBehaviour<WakeCounter>()->activations, 1);
        places.insert(at.x);
    }
    EXPECT_EQ(places.size(), 3u);
    for (SceneObject* original : scene.templates) {
        EXPECT_FALSE(original->OwnActive());
    }
    // With the budget already full, another frame must not make further copies.
    scene.Frame();
    EXPECT_EQ(scene.Copies().size(), 3u);
}

TEST(Vehicle, SpawnerRecyclesCarsLeftBehindAroundThePlayersNewPlace) {
    TrafficScene scene;
    scene.Frame();
    // The radius now covers 230 to 470, which holds the points 250, 300, 350 and 400. The old cars
    // stand at 100 or less, at least 250 away, so one frame has to take all three out and place
    // them again.
    scene.player.GetTransform().Position({350.0f, 0.0f, 0.0f});
    scene.Frame();
    const auto active = scene.InPlay();
    ASSERT_EQ(active.size(), 3u);
    for (SceneObject* car : active) {
        EXPECT_GE(car->GetTransform().Position().x, 230.0f);
    }
    EXPECT_EQ(scene.Copies().size(), 3u);  // the same three cars, moved
}

TEST(Vehicle, SpawnerKeepsToALoweredBudgetAndToTheSpawnPointsThereAre) {
    TrafficScene scene;
    scene.spawner.maxActiveVehicles = 10;
    scene.Frame();
    EXPECT_EQ(scene.spawner.ActiveCount(), 5);  // only -100 to 100 lie inside 120 units

    // Lowering the budget takes effect within one frame: three of the five cars leave play.
    scene.spawner.maxActiveVehicles = 2;
    scene.Frame();
    EXPECT_EQ(scene.InPlay().size(), 2u);

    // The two cars already in play stay, although the budget would allow two more.
    scene.spawner.player.Reset();
    scene.spawner.maxActiveVehicles = 4;
    scene.Frame();
    EXPECT_EQ(scene.spawner.ActiveCount(), 2);  // no player, no new traffic
}

TEST(Vehicle, SpawnerDropsCarsThatWereRemoved) {
    TrafficScene scene;
    scene.Frame();
    scene.InPlay().front()->Remove();
    scene.Frame();  // removed at the end of this frame
    // The second frame fills the place that the removal left. The three children counted below
    // show that the removed car is gone from the spawner's object as well.
    scene.Frame();
    EXPECT_EQ(scene.spawner.ActiveCount(), 3);
    EXPECT_EQ(scene.Copies().size(), 3u);
}

}  // namespace
