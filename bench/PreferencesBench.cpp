#include "platform/engine/storage/Preferences.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/engine/scene/Engine.h"

#include "CostPairs.h"

namespace {

namespace fs = std::filesystem;

// Game code writes the same few keys many times a frame (gold, counters); those writes
// must stay cheap next to a frame's budget.
void BM_PreferenceWrites(benchmark::State& state) {
    constexpr std::int32_t kWrites = 1'000'000;
    engine::Preferences prefs;
    for (auto _ : state) {
        for (std::int32_t i = 0; i < kWrites; ++i) {
            prefs.WriteInt("USER_GOLD", i);
        }
        benchmark::DoNotOptimize(prefs.ReadInt("USER_GOLD"));
    }
    state.SetItemsProcessed(state.iterations() * kWrites);
}
BENCHMARK(BM_PreferenceWrites)->Unit(benchmark::kMillisecond);

// One int write beside the same write into a plain map by key, in the same run.
void BM_PreferenceIntWriteBesideMap(benchmark::State& state) {
    constexpr std::int32_t kWrites = 100'000;
    engine::Preferences prefs;
    std::map<std::string, std::int32_t, std::less<>> plain;
    auto plainSet = [&plain](std::string_view key, std::int32_t value) {
        auto it = plain.find(key);
        if (it == plain.end()) {
            plain.emplace(std::string(key), value);
        } else {
            it->second = value;
        }
    };
    cost::Paired paired(state, kWrites);
    for (auto _ : state) {
        paired.Engine([&] {
            for (std::int32_t i = 0; i < kWrites; ++i) {
                prefs.WriteInt("USER_GOLD", i);
            }
        });
        paired.Plain([&] {
            for (std::int32_t i = 0; i < kWrites; ++i) {
                plainSet("USER_GOLD", i);
            }
        });
        benchmark::DoNotOptimize(prefs.ReadInt("USER_GOLD"));
        benchmark::DoNotOptimize(plain);
    }
}
BENCHMARK(BM_PreferenceIntWriteBesideMap)
    ->UseManualTime()
    ->Iterations(200)
    ->Unit(benchmark::kMicrosecond);

constexpr int kKeys = 10'000;
constexpr int kFrames = 1'000;

class BenchFolder {
  public:
    BenchFolder() {
        std::string pattern = (fs::temp_directory_path() / "driftgame_bench_XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) {
            path_ = pattern;
        }
    }
    ~BenchFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const fs::path& Path() const { return path_; }

  private:
    fs::path path_;
};

std::string Key(int i) {
    return "KEY_" + std::to_string(i);
}

// Runs kFrames frames of `frame` and reports the longest and the median, in milliseconds.
void ReportFrames(benchmark::State& state, const std::function<void(int)>& frame) {
    std::vector<double> lengths;
    lengths.reserve(kFrames);
    for (auto _ : state) {
        for (int f = 0; f < kFrames; ++f) {
            const auto start = std::chrono::steady_clock::now();
            frame(f);
            const std::chrono::duration<double, std::milli> took =
                std::chrono::steady_clock::now() - start;
            lengths.push_back(took.count());
        }
    }
    std::sort(lengths.begin(), lengths.end());
    state.counters["longest_ms"] = lengths.back();
    state.counters["median_ms"] = lengths[lengths.size() / 2];
}

// A store of 10,000 keys, one of them changed and saved every frame: the frame hands a
// snapshot to the writer thread and goes on.
void BM_FrameStepSavingTenThousandKeys(benchmark::State& state) {
    BenchFolder folder;
    engine::Engine game({.preferencesFile = folder.Path() / "preferences.dat"});
    for (int i = 0; i < kKeys; ++i) {
        game.Prefs().WriteInt(Key(i), i);
    }
    game.Prefs().Save();
    game.Prefs().WaitForWrites();
    ReportFrames(state, [&game](int f) {
        game.Prefs().WriteInt(Key(f % kKeys), -f);
        game.Prefs().Save();
        game.StepFrame(1.0 / 60.0);
    });
    game.Prefs().WaitForWrites();
}
BENCHMARK(BM_FrameStepSavingTenThousandKeys)->Iterations(1)->Unit(benchmark::kMillisecond);

// Plain C++ doing the same work on the frame: the same amount of text written to a temp
// file, synced and renamed over the file, every frame.
void BM_FrameStepWritingTheSameTextInPlace(benchmark::State& state) {
    BenchFolder folder;
    const fs::path file = folder.Path() / "preferences.dat";
    const fs::path temp = folder.Path() / "preferences.dat.tmp";
    std::string text;
    for (int i = 0; i < kKeys; ++i) {
        text +=
            "i " + std::to_string(Key(i).size()) + " " + Key(i) + " " + std::to_string(i) + "\n";
    }
    ReportFrames(state, [&](int f) {
        text[f % text.size()] = 'x';
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        benchmark::DoNotOptimize(::write(fd, text.data(), text.size()));
        ::fsync(fd);
        ::close(fd);
        std::rename(temp.c_str(), file.c_str());
    });
}
BENCHMARK(BM_FrameStepWritingTheSameTextInPlace)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
