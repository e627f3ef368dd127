/*
 * Paths are checked first as plain geometry: splines, lengths, offsets and the search for the
 * nearest point. RoadScene then turns one layout into a closed road with barriers and lanes, and
 * the tests inspect the objects built from it or throw a car at the barriers. Positions on a path
 * are distances along it: Nearest turns a ground point into such a distance and PointAt turns it
 * back. The y of a Vec2 is the world's z.
 */
#include "platform/world/Road.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/media/Renderer.h"
#include "platform/engine/physics/ChainCollider.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/RigidBody.h"
#include "platform/engine/scene/Engine.h"
#include "platform/world/Path.h"

namespace {

using engine::SceneObject;
using engine::Vec2;
using world::Path;

TEST(World, SplinePassesThroughItsControlPointsAndMeasuresItsLength) {
    // Through the corners of a square of side 100: a loop that bulges out past them.
    const Path loop = Path::Spline({{0, 0}, {0, 100}, {100, 100}, {100, 0}}, true, 2.0f);
    EXPECT_EQ(loop.Points().front(), (Vec2{0, 0}));
    // At a spacing of 2, a side of 100 is cut into 100 / 2 = 50 pieces, so entry 50 is the second
    // control point. The count follows the straight distance between the points, not the longer
    // curve.
    EXPECT_EQ(loop.Points()[50], (Vec2{0, 100}));
    // The square's own outline is 400. The bulge adds about 5.09 to each side.
    EXPECT_NEAR(loop.Length(), 420.36f, 0.01f);
    EXPECT_NEAR(loop.Nearest({0.0f, 0.0f}), 0.0f, 0.01f);
    // On a closed path the full length leads back to the start.
    const Vec2 back = loop.PointAt(loop.Length());
    EXPECT_NEAR(back.x, 0.0f, 1e-3f);
    EXPECT_NEAR(back.y, 0.0f, 1e-3f);
    // Offsets to the left of a line heading +z lie at -x.
    const Path line({{0, 0}, {0, 50}}, false);
    EXPECT_NEAR(line.Offset(3.0f).PointAt(10.0f).x, -3.0f, 1e-5f);
    // The point lies beside the line at z = 20, and the extra arguments 18 and 5 must still lead
    // to that distance.
    EXPECT_NEAR(line.Nearest({5.0f, 20.0f}, 18.0f, 5.0f), 20.0f, 1e-4f);
    // Reversed, the line starts at z = 50, so 10 along it is at 40.
    EXPECT_NEAR(line.Reversed().PointAt(10.0f).y, 40.0f, 1e-4f);
}

/// A closed road of width 12 round a long oval, with one car on its centreline.
struct RoadScene {
    RoadScene() {
        world::RoadLayout layout;
        layout.centreline = {{0, 0},     {0, 150}, {40, 200}, {90, 200},
                             {130, 150}, {130, 0}, {90, -50}, {40, -50}};
        layout.closed = true;
        layout.width = 12.0f;
        // Each lane is an offset from the centreline and whether it runs with it. Offsets are
        // positive to the left, so on the first straight, heading +z, the lane at -3 lies at x =
        // 3, where the test below samples it.
        layout.lanes = {{3.0f, true}, {-3.0f, false}};
        // The last argument is the layer that the barriers are expected to carry.
        road = &world::BuildRoad(engine, ground, "Road", layout, 15);
        car.GetTransform().Position({0.0f, 0.0f, 20.0f});
        auto& body = car.AddBehaviour<engine::RigidBody>();
        body.Mass(1200.0f);
        car.AddBehaviour<engine::BoxCollider>().Size({2.0f, 1.5f, 4.4f});
    }
    // `path` must name an existing object, as the result of the search is used without a check.
    // The names come in child order, which the comparison below depends on.
    std::vector<std::string> Children(const std::string& path) const {
        std::vector<std::string> names;
        const SceneObject& parent = *engine.FindObject(path);
        for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
            names.push_back(parent.Child(i).Name());
        }
        return names;
    }

    engine::Engine engine;
    SceneObject& ground = engine.CreateObject("Ground");
    SceneObject& car = engine.CreateObject("Car");
    world::Road* road = nullptr;
};

TEST(World, RoadBuildsItsArtItsBarriersAndItsLanesFromOneDescription) {
    RoadScene scene;
    EXPECT_EQ(scene.Children("Ground/Road"),
              (std::vector<std::string>{"RunOff", "Surface", "KerbLeft", "KerbStripesLeft",
                                        "KerbRight", "KerbStripesRight", "EdgeLeft", "EdgeRight",
                                        "LaneLine_1", "BarrierLeft", "BarrierRight"}));
    const auto* surface =
        scene.engine.FindObject("Ground/Road/Surface")->GetBehaviour<engine::ShapeRenderer>();
    // Stops the test here, because the next line reads through the pointer.
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->kind, engine::ShapeRenderer::Kind::Strip);
    // Opposite lanes are split by a solid line.
    const auto* divider =
        scene.engine.FindObject("Ground/Road/LaneLine_1")->GetBehaviour<engine::ShapeRenderer>();
    EXPECT_EQ(divider->dashLength, 0.0f);
    for (const char* side : {"Ground/Road/BarrierLeft", "Ground/Road/BarrierRight"}) {
        const SceneObject& barrier = *scene.engine.FindObject(side);
        EXPECT_TRUE(barrier.HasTag("Barrier"));
        EXPECT_EQ(barrier.Layer(), 15);
        // The layout is closed, so each barrier has to join its end to its start without a gap.
        EXPECT_TRUE(barrier.GetBehaviour<engine::ChainCollider>()->Loop());
    }
    // The lane against the centreline runs the other way.
    ASSERT_EQ(scene.road->lanes.size(), 2u);
    EXPECT_GT(scene.road->lanes[0].DirectionAt(10.0f).y, 0.9f);
    // Going from z = 10 to z = 20 must lower the distance along this lane, which means that the
    // lane heads towards -z.
    EXPECT_LT(
        scene.road->lanes[1].Nearest({3.0f, 20.0f}) - scene.road->lanes[1].Nearest({3.0f, 10.0f}),
        0.0f);
}

// A car thrown at the barriers at speed, in several directions, stays between them.
TEST(World, SplineBarrierKeepsACarInTheRoadAtSpeed) {
    struct Case {
        float heading;  // degrees; 0 runs along the straight
        float speed;
    };
    for (const Case c :
         {Case{0.0f, 45.0f}, Case{30.0f, 40.0f}, Case{-40.0f, 50.0f}, Case{80.0f, 30.0f}}) {
        SCOPED_TRACE(c.heading);
        RoadScene scene;
        int hits = 0;
        // A local struct cannot use the variables of the function around it, so it gets a pointer
        // to the count, set right after the behaviour is added.
        struct Counter : engine::Behaviour {
            int* hits = nullptr;
            void OnCollisionBegin(const engine::Contact& contact) override {
                if (contact.otherTag == "Barrier") {
                    ++*hits;
                }
            }
        };
        scene.car.AddBehaviour<Counter>().hits = &hits;
        // The heading has to be set before the velocity, which is taken from the car's forward
        // direction. The car has no controller, so this one push is all that drives it.
        scene.car.GetTransform().Euler({0.0f, c.heading, 0.0f});
        auto* body = scene.car.GetBehaviour<engine::RigidBody>();
        body->Velocity(scene.car.GetTransform().Forward() * c.speed);
        float widest = 0.0f;
        for (int step = 0; step < 250; ++step) {
            scene.engine.StepFrame(engine::Engine::kFixedStep);
            const engine::Vec3 at = scene.car.GetTransform().Position();
            const Vec2 p{at.x, at.z};
            // Finds the closest point of the centreline, then measures the car's distance from it.
            // The largest value of all steps is kept, so a brief breakthrough also fails the test.
            const float s = scene.road->centreline.Nearest(p);
            widest = std::max(widest, world::Length(p - scene.road->centreline.PointAt(s)));
        }
        // Half the tarmac, the kerb and the run-off: 6 + 1 + 3.
        EXPECT_LT(widest, 10.0f);
        // Without a hit the width check would prove nothing about the barriers.
        EXPECT_GE(hits, 1);
    }
}

}  // namespace
