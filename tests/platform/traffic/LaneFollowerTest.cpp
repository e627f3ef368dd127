/*
 * Puts self-driving cars on small hand-built lane layouts, steps the physics and judges each drive
 * by speeds, distances and final positions. It covers stopping behind a standing car, moving on to
 * a linked lane at a junction, and giving up when blocked. Path points are flat pairs whose second
 * number is the world's z. Lanes are added before a driver is placed, because a driver names its
 * lane by index.
 */
#include "platform/traffic/LaneFollower.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/traffic/TrafficScene.h"

namespace {

using engine::Vec3;

TEST(Traffic, CarStopsBehindAStoppedCarOnItsLaneAndNeverDrivesThroughIt) {
    struct Case {
        float cruise;
        float ahead;  // metres to the stopped car
    };
    for (const Case c : {Case{12, 80}, Case{18, 60}, Case{8, 25}}) {
        SCOPED_TRACE(c.cruise);
        TrafficScene scene;
        scene.lanes.Add(world::Path({{0, 0}, {0, 500}}, false));
        engine::SceneObject& stopped = scene.Car("Stopped", {0, 0, c.ahead}, 0.0f);
        engine::SceneObject& car = scene.Car("Follower", {0, 0, 0}, 0.0f);
        traffic::LaneFollower& driver = scene.Driver(car, 0, c.cruise);
        // Starts far above any possible distance, so the first sample replaces it. Sampling each
        // step matters: the final position alone would not show how close the car came on the way.
        float closest = 1e9f;
        float fastest = 0.0f;
        for (int step = 0; step < 1000; ++step) {
            scene.Steps(1);
            const Vec3 gap = stopped.GetTransform().Position() - car.GetTransform().Position();
            closest = std::min(closest, gap.Length());
            fastest = std::max(fastest, car.GetBehaviour<vehicle::CarController>()->ForwardSpeed());
        }
        // It got going, then came to rest short of the car, bumpers apart.
        EXPECT_GT(fastest, std::min(c.cruise, 6.0f));
        EXPECT_LT(car.GetBehaviour<engine::RigidBody>()->Velocity().Length(), 0.3f);
        // The distance is between centres and each car is 5 m long, so 5.5 leaves at least half a
        // metre between the bumpers.
        EXPECT_GT(closest, 5.5f);
        EXPECT_LT(closest, driver.gap + 6.0f);
        EXPECT_NEAR(stopped.GetTransform().Position().z, c.ahead, 0.01f);
    }
}

TEST(Traffic, CarTakesALaneThatGoesOnWhereItsOwnEnds) {
    TrafficScene scene;
    // A short lane ending at a junction with a way left and a way straight back.
    scene.lanes.Add(world::Path({{0, 0}, {0, 60}}, false));
    scene.lanes.Add(world::Path({{-2, 64}, {-80, 64}}, false));
    scene.lanes.Add(world::Path({{3, 62}, {3, 0}}, false));
    // Lane 0 ends at (0, 60). Lane 1 starts about 4.5 m away and lane 2 about 3.6 m away, both
    // within the 10 m reach, so lane 2 is left out for its direction, straight back, and not for
    // its distance.
    scene.lanes.LinkEnds(10.0f);
    EXPECT_EQ(scene.lanes.lanes[0].next, (std::vector<std::size_t>{1}));
    engine::SceneObject& car = scene.Car("Follower", {0, 0, 0}, 0.0f);
    traffic::LaneFollower& driver = scene.Driver(car, 0, 10.0f);
    scene.Steps(700);
    EXPECT_EQ(driver.lane, 1u);
    EXPECT_LT(car.GetTransform().Position().x, -20.0f);
    EXPECT_NEAR(car.GetTransform().Position().z, 64.0f, 2.5f);
}

TEST(Traffic, CarStuckAgainstAWallBacksUpAndAsksToBeRetiredAtLast) {
    TrafficScene scene;
    scene.lanes.Add(world::Path({{0, 0}, {0, 500}}, false));
    engine::SceneObject& wall = scene.engine.CreateObject("Wall");
    wall.GetTransform().Position({0, 0, 6});
    wall.AddBehaviour<engine::BoxCollider>().Size({30, 2, 1});
    engine::SceneObject& car = scene.Car("Follower", {0, 0, 0}, 0.0f);
    traffic::LaneFollower& driver = scene.Driver(car, 0, 10.0f);
    bool reversed = false;
    // Ends as soon as the driver asks to be retired; the limit of 1000 steps keeps the test finite
    // if it never does.
    for (int step = 0; step < 1000 && !driver.NeedsRetiring(); ++step) {
        scene.Steps(1);
        // Latches once true, because the car backs up for only part of the run and may be standing
        // or moving forward at the end.
        reversed = reversed || car.GetBehaviour<vehicle::CarController>()->ForwardSpeed() < -0.5f;
    }
    EXPECT_TRUE(reversed);
    EXPECT_TRUE(driver.NeedsRetiring());
}

}  // namespace
