/*
 * Each test places a police car 60 units behind a player's car, hands it a target and steps the
 * engine by hand, judging the chase by the distance between the two. ChaseScene builds both cars
 * the same way, then tests change the target, throttle or top speed before the first step. Nothing
 * moves between steps, so the checks see a settled state.
 */
#include "platform/vehicle/Pursuit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/RigidBody.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/storage/Log.h"
#include "platform/vehicle/CarController.h"

namespace {

using engine::SceneObject;
using engine::Vec3;

/// A player's car and a police car with its driver, on the manual clock.
struct ChaseScene {
    // Runs from the member initialisers below, so it may use only `engine`, which is already built
    // by then. Boost is switched off so that `topSpeed` alone sets how fast the car can go.
    SceneObject& Car(const std::string& name, Vec3 at, float heading, float topSpeed) {
        SceneObject& car = engine.CreateObject(name);
        car.GetTransform().Position(at);
        car.GetTransform().Euler({0.0f, heading, 0.0f});
        car.AddBehaviour<engine::RigidBody>().Mass(1300.0f);
        car.AddBehaviour<engine::BoxCollider>().Size({2.0f, 1.5f, 4.6f});
        auto& driving = car.AddBehaviour<vehicle::CarController>();
        driving.boostEnabled = false;
        driving.maxSpeed = topSpeed;
        return car;
    }
    // The cast drops a fraction of a step. Passing kFixedStep itself gives exactly one step, which
    // the wall test relies on.
    void Seconds(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / engine::Engine::kFixedStep); ++i) {
            engine.StepFrame(engine::Engine::kFixedStep);
        }
    }
    // Measured between the cars' positions with height left out, so contact does not read as zero:
    // two boxes 4.6 long touching nose to tail are about 4.6 apart.
    float Gap() const {
        const Vec3 d = player.GetTransform().Position() - police.GetTransform().Position();
        return Vec3{d.x, 0.0f, d.z}.Length();
    }

    // Must stay the first member: the cars below are created in it, and members are initialised in
    // the order they are declared.
    engine::Engine engine;
    SceneObject& player = Car("Player", {0, 0, 0}, 0.0f, 20.0f);
    SceneObject& police = Car("Police", {0, 0, -60}, 0.0f, 29.0f);
    vehicle::Pursuit& pursuit = police.AddBehaviour<vehicle::Pursuit>();
};

TEST(Vehicle, ReleasedPoliceCarClosesOnThePlayerAlongAStraightAndRams) {
    ChaseScene scene;
    scene.pursuit.target = scene.player;
    scene.player.GetBehaviour<vehicle::CarController>()->throttleInput = 1.0f;
    scene.Seconds(4.0);
    const float early = scene.Gap();
    scene.Seconds(6.0);
    EXPECT_LT(scene.Gap(), early - 20.0f);
    scene.Seconds(10.0);
    // Caught up: it stays on the player's tail or in contact.
    EXPECT_LT(scene.Gap(), 12.0f);
    // Pushing against the player must not be taken for being stuck.
    EXPECT_EQ(scene.pursuit.Recoveries(), 0);
}

// Police top out at 29 m/s, below every catalogue car's top speed (30 + 16 x speed): a player
// who keeps the throttle down pulls away, one who dawdles is rammed.
TEST(Vehicle, SteadyDriverGetsAwayFromThePoliceAndADawdlerIsCaught) {
    struct Case {
        float playerTop;
        bool caught;
    };
    // The first two cars are faster than the police car's 29, the last is slower. The values
    // replace the 20 that the scene gave the player.
    for (const Case c : {Case{37.0f, false}, Case{46.0f, false}, Case{12.0f, true}}) {
        SCOPED_TRACE(c.playerTop);
        ChaseScene scene;
        scene.player.GetBehaviour<vehicle::CarController>()->maxSpeed = c.playerTop;
        scene.player.GetBehaviour<vehicle::CarController>()->throttleInput = 1.0f;
        scene.pursuit.target = scene.player;
        // Starts at 60 and is sampled once a second, so a catch counts even if the cars separate
        // again.
        float closest = scene.Gap();
        for (int second = 0; second < 30; ++second) {
            scene.Seconds(1.0);
            closest = std::min(closest, scene.Gap());
        }
        EXPECT_EQ(closest < 6.0f, c.caught) << closest;
    }
}

TEST(Vehicle, PoliceCarPinnedAgainstAWallBacksOutAfterASecond) {
    ChaseScene scene;
    // The player waits behind a wall that the police car faces from a metre away.
    scene.player.GetTransform().Position({0, 0, 20});
    SceneObject& wall = scene.engine.CreateObject("Wall");
    // The wall's near face is at -56.5 and the police car's nose at -60 + 2.3 = -57.7, which
    // leaves 1.2 units between them.
    wall.GetTransform().Position({0, 0, -56});
    wall.AddBehaviour<engine::BoxCollider>().Size({40, 2, 1});
    scene.pursuit.target = scene.player;
    scene.Seconds(0.9);
    EXPECT_FALSE(scene.pursuit.BackingOut());
    bool backedOut = false;
    // Stops at the first step that reports backing out, so the 0.6 seconds below count from the
    // start of the manoeuvre. The limit of 100 steps ends the loop if it never comes.
    for (int step = 0; step < 100 && !backedOut; ++step) {
        scene.Seconds(engine::Engine::kFixedStep);
        backedOut = scene.pursuit.BackingOut();
    }
    EXPECT_TRUE(backedOut);
    EXPECT_EQ(scene.pursuit.Recoveries(), 1);
    scene.Seconds(0.6);
    EXPECT_LT(scene.police.GetBehaviour<vehicle::CarController>()->ForwardSpeed(), -0.5f);
}

TEST(Vehicle, PoliceCarWithoutATargetSaysSoOnceAndWaits) {
    // Opened before the scene, so it also catches lines logged while the cars are built.
    engine::LogCapture log;
    ChaseScene scene;
    scene.Seconds(1.0);
    EXPECT_EQ(log.Count("\"Police\" has no target set; what needs it is skipped"), 1);
    EXPECT_NEAR(scene.Gap(), 60.0f, 0.01f);
}

}  // namespace
