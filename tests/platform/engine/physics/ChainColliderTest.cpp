/*
 * Throws box bodies at chain walls and checks that a chain blocks from one side only, that sliding
 * across many segments counts as a single hit, and that a chain whose points nearly coincide
 * blocks nothing. The first two tests share a scene that launches the box, runs 150 fixed steps
 * and leaves its position and hit count to be read; the third builds its own degenerate chain.
 */
#include "platform/engine/physics/ChainCollider.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/Contact.h"
#include "platform/engine/physics/RigidBody.h"
#include "platform/engine/scene/Engine.h"

namespace {

using engine::SceneObject;
using engine::Vec2;

class HitCounter : public engine::Behaviour {
  public:
    int hits = 0;

  protected:
    void OnCollisionBegin(const engine::Contact&) override { ++hits; }
};

/// A wall along x = 0 from z = 0 to z = 200 in 100 segments, running +z, so it blocks on
/// its right (+x); and a box that can be thrown at it.
struct WallScene {
    WallScene() {
        std::vector<Vec2> points;
        for (int k = 0; k <= 100; ++k) {
            points.push_back({0.0f, 2.0f * static_cast<float>(k)});
        }
        wall.AddBehaviour<engine::ChainCollider>().Points(points);
        box.AddBehaviour<engine::RigidBody>().Mass(1000.0f);
        box.AddBehaviour<engine::BoxCollider>().Size({2.0f, 1.0f, 4.0f});
    }
    void Throw(float x, engine::Vec3 velocity) {
        box.GetTransform().Position({x, 0.0f, 10.0f});
        box.GetBehaviour<engine::RigidBody>()->Velocity(velocity);
        for (int step = 0; step < 150; ++step) {
            engine.StepFrame(engine::Engine::kFixedStep);
        }
    }
    float X() const { return box.GetTransform().Position().x; }

    // Must stay the first member: members are initialised in declaration order, and the wall, box
    // and counter are created through the engine.
    engine::Engine engine;
    SceneObject& wall = engine.CreateObject("Wall");
    SceneObject& box = engine.CreateObject("Box");
    HitCounter& counter = box.AddBehaviour<HitCounter>();
};

TEST(PhysicsChain, ChainWallStopsABodyOnItsRightAndCountsOneHitForAScrape) {
    WallScene scene;
    // Pressed into the wall while sliding along it over many segments.
    scene.Throw(3.0f, {-4.0f, 0.0f, 40.0f});
    // The box is 2 wide in x, so held against the wall its centre stays near x = 1.
    EXPECT_GT(scene.X(), 0.9f);
    EXPECT_GT(scene.box.GetTransform().Position().z, 100.0f);
    EXPECT_EQ(scene.counter.hits, 1);
}

TEST(PhysicsChain, ChainWallLetsABodyBehindItDriveOut) {
    WallScene scene;
    scene.Throw(-3.0f, {10.0f, 0.0f, 0.0f});
    EXPECT_GT(scene.X(), 10.0f);
}

TEST(PhysicsChain, ChainWithTooFewDistinctPointsTouchesNothing) {
    engine::Engine engine;
    SceneObject& wall = engine.CreateObject("Wall");
    auto& chain = wall.AddBehaviour<engine::ChainCollider>();
    // Points 1e-4 apart count as one, so even with the loop closed no segment is left to block the
    // box.
    chain.Points({{0.0f, 0.0f}, {0.0f, 0.0f}, {1e-4f, 0.0f}});
    chain.Loop(true);
    SceneObject& box = engine.CreateObject("Box");
    box.GetTransform().Position({-3.0f, 0.0f, 0.0f});
    box.AddBehaviour<engine::RigidBody>().Velocity({10.0f, 0.0f, 0.0f});
    box.AddBehaviour<engine::BoxCollider>();
    for (int step = 0; step < 50; ++step) {
        engine.StepFrame(engine::Engine::kFixedStep);
    }
    EXPECT_GT(box.GetTransform().Position().x, 5.0f);
}

}  // namespace
