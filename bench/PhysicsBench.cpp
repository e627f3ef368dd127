#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/RigidBody.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/scene/SceneObject.h"

namespace {

using engine::Vec3;

/// Steers its body round a circle about the origin every fixed step, the way traffic
/// keeps to its lane.
struct Lap : engine::Behaviour {
    engine::RigidBody* body = nullptr;
    float radius = 10.0f;
    float speed = 8.0f;
    void OnFixedStep() override {
        Vec3 p = GetTransform().Position();
        float distance = std::max(std::hypot(p.x, p.z), 0.1f);
        Vec3 out{p.x / distance, 0, p.z / distance};
        Vec3 along{-out.z, 0, out.x};
        body->Velocity(along * speed + out * (radius - distance));
    }
};

/// Counts the contacts its object is told about.
struct ContactCounter : engine::Behaviour {
    std::int64_t* count = nullptr;
    void OnCollisionBegin(const engine::Contact&) override { ++*count; }
    void OnZoneEntered(const engine::Contact&) override { ++*count; }
};

constexpr int kBodies = 200;
constexpr int kTriggers = 200;
constexpr int kPhysicsStepsPerIteration = 1000;

// 200 cars lapping ten rings (alternate rings the other way round) through a grid of 200
// trigger zones, stepped through the engine's frame loop one fixed step per frame.
void BM_PhysicsWorld(benchmark::State& state) {
    engine::Engine engine;
    std::int64_t contacts = 0;
    for (int i = 0; i < kBodies; ++i) {
        engine::SceneObject& car = engine.CreateObject("car " + std::to_string(i));
        int ring = i % 10;
        float radius = 10.0f + 5.0f * static_cast<float>(ring);
        float angle = 0.3f * static_cast<float>(i);
        car.GetTransform().Position({radius * std::cos(angle), 0, radius * std::sin(angle)});
        auto& body = car.AddBehaviour<engine::RigidBody>();
        car.AddBehaviour<engine::CircleCollider>();
        auto& lap = car.AddBehaviour<Lap>();
        lap.body = &body;
        lap.radius = radius;
        lap.speed = ring % 2 == 0 ? 8.0f : -8.0f;
        car.AddBehaviour<ContactCounter>().count = &contacts;
    }
    for (int i = 0; i < kTriggers; ++i) {
        engine::SceneObject& zone = engine.CreateObject("zone " + std::to_string(i));
        zone.GetTransform().Position({-56.0f + 8.0f * static_cast<float>(i % 15), 0,
                                      -56.0f + 8.0f * static_cast<float>(i / 15)});
        auto& box = zone.AddBehaviour<engine::BoxCollider>();
        box.Size({2, 1, 2});
        box.IsTrigger(true);
        zone.AddBehaviour<ContactCounter>().count = &contacts;
    }
    engine.StepFrame(engine::Engine::kFixedStep);  // starts, and builds the bodies
    contacts = 0;

    for (auto _ : state) {
        for (int step = 0; step < kPhysicsStepsPerIteration; ++step) {
            engine.StepFrame(engine::Engine::kFixedStep);
        }
    }
    state.SetItemsProcessed(state.iterations() * kPhysicsStepsPerIteration);
    state.counters["contacts/step"] =
        static_cast<double>(contacts) /
        static_cast<double>(state.iterations() * kPhysicsStepsPerIteration);
}
BENCHMARK(BM_PhysicsWorld)->Unit(benchmark::kMillisecond);

}  // namespace
