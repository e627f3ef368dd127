#include "gameplay/DriftScore.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/physics/RigidBody.h"
#include "platform/engine/scene/Engine.h"
#include "platform/vehicle/DriftDetector.h"

namespace {

using engine::SceneObject;

TEST(GamePlayDriftScore, PointsComeFromAngleSpeedAndTimeSliding) {
    struct Case {
        float degrees, speed, held, points;
    };
    for (const Case c :
         {Case{30, 20, 0, 100}, Case{45, 20, 0, 150}, Case{15, 20, 0, 50}, Case{30, 30, 0, 150},
          Case{30, 10, 0, 50}, Case{30, 20, 2, 150}, Case{30, 20, 4, 200}, Case{30, 20, 9, 200},
          Case{60, 40, 4, 800}, Case{85, 70, 20, 800}, Case{0, 20, 0, 0}, Case{30, 0, 1, 0}}) {
        SCOPED_TRACE(testing::Message() << c.degrees << " deg " << c.speed << " m/s " << c.held);
        EXPECT_NEAR(DriftScore::PointsPerSecond(c.degrees, c.speed, c.held), c.points, 1e-3f);
    }
}

/// A car body that slides at 30 degrees and 20 m/s while `sliding`, and runs straight at
/// 20 m/s otherwise, with its drift detector and score.
struct SlidingCar {
    SlidingCar() {
        car.AddBehaviour<engine::RigidBody>().Mass(1200.0f);
        car.AddBehaviour<engine::BoxCollider>().Size({2, 1.5f, 4.4f});
        car.AddBehaviour<vehicle::DriftDetector>();
        score = &car.AddBehaviour<DriftScore>();
        wall.Tag("Barrier");
        wall.GetTransform().Position({500, 0, 500});
        wall.AddBehaviour<engine::BoxCollider>().Size({1, 1, 1});
    }
    void Drive(bool sliding, double seconds) {
        const float turn = sliding ? 30.0f * 3.14159265f / 180.0f : 0.0f;
        for (int step = static_cast<int>(seconds / 0.02 + 0.5); step > 0; --step) {
            car.GetTransform().Euler({0, 0, 0});
            car.GetBehaviour<engine::RigidBody>()->AngularVelocity(0.0f);
            car.GetBehaviour<engine::RigidBody>()->Velocity(
                {20.0f * std::sin(turn), 0, 20.0f * std::cos(turn)});
            engine.StepFrame(0.02);
        }
    }

    engine::Engine engine;
    SceneObject& car = engine.CreateObject("Car");
    SceneObject& wall = engine.CreateObject("Wall");
    DriftScore* score = nullptr;
};

// Slides that follow each other within two seconds chain: the combo grows with each and
// multiplies what each earns; a longer pause sets it back to 1, and so does a crash, which
// also loses the slide in progress.
TEST(GamePlayDriftScore, TheComboGrowsWhileSlidesChainAndDropsOnAPauseOrACrash) {
    SlidingCar car;
    car.Drive(true, 1.0);
    EXPECT_EQ(car.score->Combo(), 1);
    // About 100 points a second, growing by a quarter over the second.
    EXPECT_NEAR(car.score->SlidePoints(), 112.0f, 6.0f);
    car.Drive(false, 1.0);
    const long first = car.score->Total();
    EXPECT_EQ(car.score->SlidePoints(), 0.0f);
    car.Drive(true, 1.0);
    EXPECT_EQ(car.score->Combo(), 2);
    EXPECT_NEAR(static_cast<float>(car.score->Total() - first), 2.0f * 112.0f, 12.0f);
    car.Drive(false, 1.0);
    car.Drive(true, 1.0);
    EXPECT_EQ(car.score->Combo(), 3);
    car.Drive(false, 3.0);
    EXPECT_EQ(car.score->Combo(), 1);
    const long banked = car.score->Total();
    car.Drive(true, 1.0);
    car.Drive(false, 1.0);
    car.Drive(true, 0.5);
    EXPECT_EQ(car.score->Combo(), 2);
    engine::Physics::Of(car.engine).InjectCollision(car.car, car.wall);
    car.engine.StepFrame(0.0);
    EXPECT_EQ(car.score->Combo(), 1);
    EXPECT_EQ(car.score->SlidePoints(), 0.0f);
    EXPECT_GT(car.score->Total(), banked);
}

}  // namespace
