/*
 * Times whole engine frames over 10,000 objects that each carry one small turning behaviour, with
 * the set-up and the first frame kept out of the timed loop.
 */
#include <benchmark/benchmark.h>

#include "platform/engine/scene/Engine.h"

namespace {

/// A behaviour with a little per-frame work, like a spinning pickup.
struct Spinner : engine::Behaviour {
    float angle = 0;
    void OnFrameStep() override {
        angle += 90.0f * GetEngine().StepSeconds();
        GetTransform().LocalEuler({0, angle, 0});
    }
};

void BM_FrameOf10000Objects(benchmark::State& state) {
    engine::Engine engine;
    for (int i = 0; i < 10'000; ++i) {
        engine.CreateObject("pickup " + std::to_string(i)).AddBehaviour<Spinner>();
    }
    engine.StepFrame(1.0 / 60.0);  // starts
    for (auto _ : state) {
        engine.StepFrame(1.0 / 60.0);
    }
    // Counts objects rather than frames: 100 timed frames report 1,000,000 items.
    state.SetItemsProcessed(state.iterations() * 10'000);
}
BENCHMARK(BM_FrameOf10000Objects)->Unit(benchmark::kMicrosecond);

}  // namespace
