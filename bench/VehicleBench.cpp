#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/RigidBody.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/ui/UiInput.h"
#include "platform/input/InputActions.h"
#include "platform/traffic/TrafficSpawner.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/Vehicles.h"
#include "scenes/Scenes.h"

namespace {

constexpr int kVehicleStepsPerIteration = 1000;

// One car holding a drift round a circle, one physics step per frame: the car model's cost
// per step together with the frame loop and the physics step it rides on. An argument of 0 leaves
// the car model out (the same body, rolling on), so the difference is the model's own cost.
void BM_CarModelStep(benchmark::State& state) {
    engine::Engine engine;
    engine::SceneObject& car = engine.CreateObject("Car");
    car.AddBehaviour<engine::RigidBody>().Mass(1200.0f);
    car.AddBehaviour<engine::BoxCollider>().Size({2.0f, 1.5f, 4.4f});
    if (state.range(0) == 1) {
        auto& driving = car.AddBehaviour<vehicle::CarController>();
        driving.boostEnabled = false;
        driving.throttleInput = 0.8f;
        driving.steerInput = 0.6f;
    } else {
        car.GetBehaviour<engine::RigidBody>()->Velocity({0.0f, 0.0f, 20.0f});
        car.GetBehaviour<engine::RigidBody>()->AngularVelocity(30.0f);
    }
    engine.StepFrame(engine::Engine::kFixedStep);
    for (auto _ : state) {
        for (int step = 0; step < kVehicleStepsPerIteration; ++step) {
            engine.StepFrame(engine::Engine::kFixedStep);
        }
    }
    state.SetItemsProcessed(state.iterations() * kVehicleStepsPerIteration);
}
BENCHMARK(BM_CarModelStep)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Plain C++ beside it: one Box2D body driven as the simplest top-down car (push along the
// heading, cancel the sideways slide) in a bare Box2D world.
void BM_PlainBox2DCarStep(benchmark::State& state) {
    b2World world({0.0f, 0.0f});
    b2BodyDef def;
    def.type = b2_dynamicBody;
    b2Body* body = world.CreateBody(&def);
    b2PolygonShape box;
    box.SetAsBox(1.0f, 2.2f);
    body->CreateFixture(&box, 1.0f);
    for (auto _ : state) {
        for (int step = 0; step < kVehicleStepsPerIteration; ++step) {
            const b2Vec2 forward = body->GetWorldVector({0.0f, 1.0f});
            const b2Vec2 right = body->GetWorldVector({1.0f, 0.0f});
            const b2Vec2 v = body->GetLinearVelocity();
            const float along = std::min(b2Dot(v, forward) + 0.1f, 25.0f);
            body->SetLinearVelocity(along * forward + 0.5f * b2Dot(v, right) * right);
            body->SetAngularVelocity(0.6f);
            world.Step(static_cast<float>(engine::Engine::kFixedStep), 8, 3);
        }
        benchmark::DoNotOptimize(body->GetPosition());
    }
    state.SetItemsProcessed(state.iterations() * kVehicleStepsPerIteration);
}
BENCHMARK(BM_PlainBox2DCarStep)->Unit(benchmark::kMicrosecond);

// The whole "GamePlay" frame in police mode with 10 traffic cars and the 3 police cars in
// pursuit, the player's car circling on the bot's input source: each iteration is one frame
// of 1/60 s, timed alone, so the median and the 99th percentile can be read.
void BM_GamePlayFrame(benchmark::State& state) {
    engine::Engine engine;
    scenes::RegisterScenes(engine.Scenes());
    engine.Prefs().WriteInt("MD", 2);
    engine.OpenScene("GamePlay");
    engine.StepFrame(1.0 / 60.0);
    engine::Press(engine, "Canvas/Objective_Panel/Skip_button");
    auto* spawner = engine.FindFirst<traffic::TrafficSpawner>();
    input::DrivingActions& bot = input::InputActions::Of(engine).From(input::Source::Bot);
    bot.throttle = 0.7f;
    bot.steer = 0.3f;
    for (int frame = 0; frame < 60 * 12; ++frame) {
        spawner->maxActiveVehicles = 10;
        engine.StepFrame(1.0 / 60.0);
    }
    std::vector<double> milliseconds;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        engine.StepFrame(1.0 / 60.0);
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        milliseconds.push_back(took.count());
        state.SetIterationTime(took.count() / 1000.0);
    }
    std::sort(milliseconds.begin(), milliseconds.end());
    const auto at = [&](double share) {
        return milliseconds[std::min(milliseconds.size() - 1,
                                     static_cast<std::size_t>(share * milliseconds.size()))];
    };
    state.counters["median_ms"] = at(0.5);
    state.counters["p99_ms"] = at(0.99);
    state.counters["cars"] = static_cast<double>(vehicle::Vehicles::Of(engine).InPlay().size());
}
BENCHMARK(BM_GamePlayFrame)->UseManualTime()->Iterations(3000)->Unit(benchmark::kMicrosecond);

// Plain C++ beside it: the same number of bodies (player, traffic, police) in a bare Box2D
// world with one wall loop, stepped once per 1/60 s frame.
void BM_PlainBox2DFrame(benchmark::State& state) {
    b2World world({0.0f, 0.0f});
    b2BodyDef wallDef;
    b2Body* walls = world.CreateBody(&wallDef);
    std::vector<b2Vec2> ring;
    for (int k = 0; k < 400; ++k) {
        const float a = 6.2831853f * static_cast<float>(k) / 400.0f;
        ring.push_back({300.0f * std::cos(a), 300.0f * std::sin(a)});
    }
    b2ChainShape chain;
    chain.CreateLoop(ring.data(), static_cast<int>(ring.size()));
    walls->CreateFixture(&chain, 0.0f);
    std::vector<b2Body*> cars;
    for (int i = 0; i < 14; ++i) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = {10.0f * static_cast<float>(i) - 70.0f, 0.0f};
        def.linearVelocity = {0.0f, 10.0f};
        b2Body* car = world.CreateBody(&def);
        b2PolygonShape box;
        box.SetAsBox(1.0f, 2.3f);
        car->CreateFixture(&box, 1.0f);
        cars.push_back(car);
    }
    for (auto _ : state) {
        for (b2Body* car : cars) {
            car->SetAngularVelocity(0.2f);
        }
        world.Step(1.0f / 60.0f, 8, 3);
        benchmark::DoNotOptimize(cars.front()->GetPosition());
    }
}
BENCHMARK(BM_PlainBox2DFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
