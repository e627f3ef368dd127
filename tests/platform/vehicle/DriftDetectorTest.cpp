#include "platform/vehicle/DriftDetector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/vehicle/DrivingScene.h"

namespace {

/// The driving scene with a drift detector counting its calls.
struct DriftScene : DrivingScene {
    DriftScene() {
        detector.onDriftStep = [this] { ++calls; };
    }
    /// Steps `count` physics steps, noting the widest slip and how many steps were drifting.
    void Watch(int count) {
        for (int i = 0; i < count; ++i) {
            Steps(1);
            widest = std::max(widest, detector.SlipDegrees());
            driftSteps += detector.Drifting() ? 1 : 0;
        }
    }

    vehicle::DriftDetector& detector = carObject.AddBehaviour<vehicle::DriftDetector>();
    int calls = 0;
    int driftSteps = 0;
    float widest = 0.0f;
};

TEST(Vehicle, SlideAtASteadyAngleCallsTheMeterFifteenTimesASecond) {
    struct Case {
        float slipDegrees, speed;
        int calls;  // in one second
    };
    // Exactly at the thresholds nothing counts: both must be exceeded.
    for (const Case c : {Case{45, 20, 15}, Case{13, 20, 15}, Case{12, 20, 0}, Case{45, 8, 0},
                         Case{80, 9, 15}, Case{5, 30, 0}}) {
        SCOPED_TRACE(testing::Message() << c.slipDegrees << " degrees at " << c.speed);
        engine::Engine engine;
        engine::SceneObject& car = engine.CreateObject("Car");
        auto& body = car.AddBehaviour<engine::RigidBody>();
        car.AddBehaviour<engine::BoxCollider>();
        auto& detector = car.AddBehaviour<vehicle::DriftDetector>();
        int calls = 0;
        detector.onDriftStep = [&calls] { ++calls; };
        const float radians = c.slipDegrees * std::numbers::pi_v<float> / 180.0f;
        for (int step = 0; step < 50; ++step) {
            // Held at its angle: heading +z, travelling off to the side.
            body.Velocity({c.speed * std::sin(radians), 0.0f, c.speed * std::cos(radians)});
            body.AngularVelocity(0.0f);
            car.GetTransform().Euler({0.0f, 0.0f, 0.0f});
            engine.StepFrame(engine::Engine::kFixedStep);
        }
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(detector.Steps(), c.calls);
    }
}

TEST(Vehicle, HandbrakeTurnAtSpeedDriftsAndStraightDrivingNeverDoes) {
    struct Case {
        const char* what;
        float roll, throttle, brake, steer;
        bool handbrake;
        bool drifts;
    };
    const Case cases[] = {
        {"handbrake turn at 25", 25, 0.6f, 0, 1, true, true},
        {"handbrake turn at 20, to the left", 20, 0.6f, 0, -1, true, true},
        {"full throttle from rest", 0, 1, 0, 0, false, false},
        {"straight at 30 on the throttle", 30, 1, 0, 0, false, false},
        {"braking hard from 35", 35, 0, 1, 0, false, false},
        {"reversing", 0, 0, 1, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DriftScene scene;
        scene.Roll(c.roll);
        scene.car.throttleInput = c.throttle;
        scene.car.brakeInput = c.brake;
        scene.car.steerInput = c.steer;
        scene.car.handbrakeInput = c.handbrake;
        scene.Watch(150);
        if (c.drifts) {
            EXPECT_GT(scene.widest, scene.detector.slipThresholdDegrees);
            // At 15 a second: one call per 1/15 s of drifting, give or take the interval
            // a slide ends in.
            const double seconds = scene.driftSteps * engine::Engine::kFixedStep;
            EXPECT_GT(scene.calls, 0);
            EXPECT_NEAR(scene.calls, seconds * 15.0, 1.0 + seconds * 15.0 * 0.1);
        } else {
            EXPECT_LT(scene.widest, scene.detector.slipThresholdDegrees);
            EXPECT_EQ(scene.calls, 0);
        }
    }
}

}  // namespace
