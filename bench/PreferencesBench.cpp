#include "platform/engine/storage/Preferences.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

// Game code writes the same few keys many times a frame (gold, counters); those writes
// must stay cheap next to a frame's budget.
void BM_PreferenceWrites(benchmark::State& state) {
    constexpr std::int32_t kWrites = 1'000'000;
    engine::Preferences prefs;
    for (auto _ : state) {
        for (std::int32_t i = 0; i < kWrites; ++i) {
            prefs.SetInt("USER_GOLD", i);
        }
        benchmark::DoNotOptimize(prefs.GetInt("USER_GOLD"));
    }
    state.SetItemsProcessed(state.iterations() * kWrites);
}
BENCHMARK(BM_PreferenceWrites)->Unit(benchmark::kMillisecond);

}  // namespace
