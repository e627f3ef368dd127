/*
 * Drives a car on an engine stepped by hand and checks its boost, follow camera, driving model and
 * shared steering setting. The boost fixture wires car, recording effect and camera rig together;
 * tests set the car's input fields, step the physics, then read the view angle, the boost left,
 * the log and the effect's calls. Log lines are counted to tell how many steps boosted. The
 * driving cases use a separate scene and compare the final pose and speed with fixed numbers.
 */
#include "platform/vehicle/CarController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/engine/media/Camera.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/RigidBody.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/storage/Log.h"
#include "platform/vehicle/DrivingScene.h"
#include "platform/vehicle/FollowCamera.h"
#include "platform/vehicle/VehicleSettings.h"

namespace {

using engine::SceneObject;
using engine::Vec3;
using vehicle::CarController;
using vehicle::FollowCamera;

/// Notes every switch the car asks of its boost effect.
class RecordingEffect : public vehicle::BoostEffect {
  public:
    // One entry per call, in order and with repeats, so a test can check both how often and at
    // which step the effect was switched.
    std::vector<bool> calls;
    void PlayNoseFX(bool canShow) override { calls.push_back(canShow); }
};

/// A car with a boost effect and a follow camera whose pivot holds the lens, stepped one
/// physics step per frame.
struct BoostScene {
    // The links run both ways: the car holds the view it widens and the effect it switches, while
    // the view holds the car as its target and the pivot whose lens takes its angle.
    BoostScene() {
        car.followCamera = view;
        car.boostEffect = effect;
        view.target = carObject;
        view.pivot = pivot;
    }
    void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            engine.StepFrame(engine::Engine::kFixedStep);
        }
    }
    // Sets both inputs, because the car boosts only while each of them is at least 0.8.
    void FullBoost() {
        car.boostInput = 1.0f;
        car.throttleInput = 1.0f;
    }

    // Declared ahead of the engine, so it captures while the car and rig are built and is
    // destroyed after them. The members below depend on this order too: objects come from the
    // engine and components from their objects.
    engine::LogCapture log;
    engine::Engine engine;
    SceneObject& carObject = engine.CreateObject("Car");
    CarController& car = carObject.AddBehaviour<CarController>();
    RecordingEffect& effect = carObject.AddBehaviour<RecordingEffect>();
    SceneObject& rig = engine.CreateObject("FollowCamera");
    FollowCamera& view = rig.AddBehaviour<FollowCamera>();
    SceneObject& pivot = engine.CreateObject("Pivot", &rig);
    engine::Camera& lens = pivot.AddBehaviour<engine::Camera>();
};

TEST(Vehicle, BoostWidensTheViewTowardsOneHundredAndSwitchesTheEffect) {
    BoostScene scene;
    scene.FullBoost();
    scene.Steps(1);
    // One step of 0.02 s closes a tenth of the gap from 60 to 100.
    EXPECT_NEAR(scene.view.viewAngle, 64.0f, 1e-4f);
    // This is the angle the view is heading for, not the one it has: 100 while boosting and 60
    // otherwise, set at once while `viewAngle` follows step by step.
    EXPECT_EQ(scene.view.largestFieldOfView, 100.0f);
    EXPECT_EQ(scene.log.Count("Nosing...."), 1);
    EXPECT_EQ(scene.log.Count("Changing FOV"), 1);
    EXPECT_EQ(scene.effect.calls, std::vector<bool>{true});

    scene.Steps(9);
    // Ten steps leave 0.9^10, about 0.349, of the 40 degree gap: roughly 13.95 degrees, so the
    // view stands near 86.05.
    EXPECT_NEAR(scene.view.viewAngle, 100.0f - 40.0f * std::pow(0.9f, 10.0f), 1e-3f);
    EXPECT_EQ(scene.lens.viewAngle, scene.view.viewAngle);
    EXPECT_EQ(scene.log.Count("Nosing...."), 10);

    scene.car.boostInput = 0.0f;
    const float widest = scene.view.viewAngle;
    scene.Steps(1);
    EXPECT_EQ(scene.view.largestFieldOfView, 60.0f);
    EXPECT_FALSE(scene.effect.calls.back());
    EXPECT_EQ(scene.log.Count("Nosing...."), 10);
    EXPECT_LT(scene.view.viewAngle, widest);
    scene.Steps(200);
    EXPECT_NEAR(scene.view.viewAngle, 60.0f, 1e-3f);
    EXPECT_EQ(scene.lens.viewAngle, scene.view.viewAngle);
}

TEST(Vehicle, BoostNeedsBothInputsAtEightTenthsAndMoreThanFiveUnits) {
    struct Case {
        float boostInput, throttleInput, boost;
        bool boosts;
    };
    // The input limits are inclusive, as 0.8 boosts and 0.79 does not, while the reserve limit is
    // strict: 5.0 does not boost and 5.1 does.
    const Case cases[] = {
        {0.8f, 0.8f, 100.0f, true}, {0.79f, 1.0f, 100.0f, false}, {1.0f, 0.79f, 100.0f, false},
        {1.0f, 1.0f, 5.0f, false},  {1.0f, 1.0f, 5.1f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.boostInput << " " << c.throttleInput << " " << c.boost);
        BoostScene scene;
        scene.car.boostInput = c.boostInput;
        scene.car.throttleInput = c.throttleInput;
        scene.car.boost = c.boost;
        scene.Steps(1);
        EXPECT_EQ(scene.log.Count("Nosing...."), c.boosts ? 1 : 0);
        // The effect gets exactly one call in the step either way: a step without boost still
        // sends false.
        EXPECT_EQ(scene.effect.calls, std::vector<bool>{c.boosts});
        EXPECT_EQ(scene.view.largestFieldOfView, c.boosts ? 100.0f : 60.0f);
    }
}

TEST(Vehicle, BoostingUsesTenUnitsASecondAndStopsAtTheReserve) {
    BoostScene scene;
    scene.FullBoost();
    // 50 steps of 0.02 s make one second, which takes 10 of the initial 100 units.
    scene.Steps(50);
    EXPECT_NEAR(scene.car.boost, 90.0f, 1e-3f);

    scene.car.boost = 5.5f;
    scene.effect.calls.clear();
    scene.Steps(5);  // 0.02 s x 10 units a second takes 0.2 units a step
    // The reserve goes 5.5, 5.3, 5.1, 4.9. The third step starts at 5.1, still above 5, and
    // carries it below the limit; the last two find 4.9 and take nothing. So boosting can
    // undershoot the limit by up to one step's use.
    EXPECT_EQ(scene.effect.calls, (std::vector<bool>{true, true, true, false, false}));
    EXPECT_NEAR(scene.car.boost, 4.9f, 1e-3f);
}

TEST(Vehicle, WithoutACameraTheCarBoostsButLeavesTheEffectOff) {
    BoostScene scene;
    // With the link cleared, boosting still spends units, 3 x 0.2 = 0.6, but the effect is never
    // asked to start. The view itself still exists and keeps its 60, as the car no longer reaches
    // it.
    scene.car.followCamera.Reset();
    scene.FullBoost();
    scene.Steps(3);
    EXPECT_EQ(scene.log.Count("Nosing...."), 3);
    EXPECT_EQ(scene.log.Count("Changing FOV"), 0);
    EXPECT_TRUE(scene.effect.calls.empty());
    EXPECT_NEAR(scene.car.boost, 99.4f, 1e-3f);
    EXPECT_EQ(scene.view.viewAngle, 60.0f);

    scene.car.boostInput = 0.0f;
    scene.Steps(1);
    // Switching off does not depend on the camera: the first step without boost sends false even
    // though no true came before it.
    EXPECT_EQ(scene.effect.calls, std::vector<bool>{false});
}

TEST(Vehicle, DisabledBoostTouchesNeitherViewNorEffect) {
    BoostScene scene;
    scene.car.boostEnabled = false;
    // 80 is neither the boosting value of 100 nor the resting 60, so a write of either by the car
    // would show.
    scene.view.largestFieldOfView = 80.0f;
    scene.FullBoost();
    scene.Steps(5);
    EXPECT_EQ(scene.log.Count("Nosing...."), 0);
    EXPECT_TRUE(scene.effect.calls.empty());
    EXPECT_EQ(scene.view.largestFieldOfView, 80.0f);
    EXPECT_EQ(scene.car.boost, 100.0f);
}

TEST(Vehicle, FollowCameraTakesItsTargetsPoseUntilTheTargetIsGone) {
    BoostScene scene;
    scene.carObject.GetTransform().Position({3.0f, 0.0f, -7.0f});
    // A turn of 90 degrees about y takes forward from +z to +x, which is why the rig's forward x
    // is expected to be 1.
    scene.carObject.GetTransform().Euler({0.0f, 90.0f, 0.0f});
    scene.Steps(1);
    const engine::Transform& rig = scene.rig.GetTransform();
    EXPECT_NEAR(rig.Position().x, 3.0f, 1e-5f);
    EXPECT_NEAR(rig.Position().z, -7.0f, 1e-5f);
    EXPECT_NEAR(rig.Forward().x, 1.0f, 1e-5f);

    // The rig is an object of its own, so the reference to its transform outlives the car. The
    // view must notice the loss, leave its target empty and stay at the last pose.
    scene.carObject.Remove();
    scene.Steps(2);
    EXPECT_NEAR(rig.Position().x, 3.0f, 1e-5f);
    EXPECT_FALSE(scene.view.target);
}

// Where the car is and how it lies after driving with fixed inputs from rest (or from a
// roll): literal values of this model on the manual clock.
TEST(Vehicle, DrivingWithFixedInputsEndsWhereTheModelPutsIt) {
    struct Case {
        const char* what;
        float roll, throttle, brake, steer;
        bool handbrake;
        double seconds;
        float x, z, heading, speed;
    };
    // Brake held from rest drives the car backwards, to z -22.59, whereas from 30 it slows the car
    // to 4.30 in two seconds. Speed is listed as positive even in reverse, and a heading to the
    // left is negative.
    const Case cases[] = {
        {"full throttle", 0, 1, 0, 0, false, 4.0, 0.00f, 36.99f, 0.0f, 16.91f},
        {"reverse", 0, 0, 1, 0, false, 4.0, 0.00f, -22.59f, 0.0f, 10.88f},
        {"braking from 30", 30, 0, 1, 0, false, 2.0, 0.00f, 33.62f, 0.0f, 4.30f},
        {"coasting from 20", 20, 0, 0, 0, false, 3.0, 0.00f, 53.10f, 0.0f, 15.54f},
        {"right turn at half throttle", 10, 0.5f, 0, 1, false, 2.0, 14.00f, 9.08f, 116.6f, 10.35f},
        {"left turn at 20", 20, 0.3f, 0, -0.5f, false, 2.0, -18.84f, 28.32f, -80.0f, 16.20f},
        {"handbrake turn at 25", 25, 0, 0, 1, true, 1.5, 1.99f, 19.10f, 100.7f, 0.00f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrivingScene scene;
        scene.Roll(c.roll);
        scene.car.throttleInput = c.throttle;
        scene.car.brakeInput = c.brake;
        scene.car.steerInput = c.steer;
        scene.car.handbrakeInput = c.handbrake;
        scene.Seconds(c.seconds);
        const Vec3 at = scene.Position();
        float heading = scene.carObject.GetTransform().Euler().y;
        // Brings angles above 180 into the signed form the table uses: 280 becomes -80, the
        // heading expected of the left turn.
        heading = heading > 180.0f ? heading - 360.0f : heading;
        EXPECT_NEAR(at.x, c.x, 0.01f);
        EXPECT_NEAR(at.z, c.z, 0.01f);
        EXPECT_NEAR(heading, c.heading, 0.1f);
        EXPECT_NEAR(scene.Speed(), c.speed, 0.01f);
    }
}

TEST(Vehicle, SteeringModeIsSharedAcrossSceneLoadsAndStartsOnTouchScreen) {
    engine::Engine engine;
    engine.Scenes().Register("Empty", [](engine::Engine&) {});
    auto& settings = vehicle::VehicleSettings::Of(engine);
    EXPECT_EQ(settings.mobileController, vehicle::MobileController::TouchScreen);
    settings.mobileController = vehicle::MobileController::Gyro;
    engine.OpenScene("Empty");
    // Looks the settings up afresh instead of using the earlier reference, to show that opening a
    // scene neither resets them nor puts a default set in their place.
    EXPECT_EQ(vehicle::VehicleSettings::Of(engine).mobileController,
              vehicle::MobileController::Gyro);
}

}  // namespace
