// What the cost benchmarks share: the engine's and the plain C++ timings of one run, paired
// per item, and the plain stand-ins for what the engine holds.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/Math.h"
#include "platform/engine/scene/Behaviour.h"
#include "platform/engine/scene/Engine.h"

namespace cost {

using engine::Vec3;
using Clock = std::chrono::steady_clock;

template <class Work>
double Seconds(Work&& work) {
    const Clock::time_point start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

/// A coroutine as plain C++ would run it: started, suspended, destroyed by its holder.
struct PlainTask {
    struct promise_type {
        PlainTask get_return_object() {
            return {std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() { std::terminate(); }
    };
    std::coroutine_handle<promise_type> handle;
};

/// A plain coroutine that waits until its holder destroys it.
inline PlainTask PlainWait() {
    co_await std::suspend_always{};
}

/// Sums the engine's and the plain timings of a benchmark and reports them per item.
class Paired {
  public:
    Paired(benchmark::State& state, double itemsPerIteration)
        : state_(state), items_(itemsPerIteration) {}
    Paired(const Paired&) = delete;
    Paired& operator=(const Paired&) = delete;
    ~Paired() {
        const double items = items_ * static_cast<double>(state_.iterations());
        state_.counters["engine_ns"] = engine_ / items * 1e9;
        state_.counters["plain_ns"] = plain_ / items * 1e9;
        state_.counters["ratio"] = engine_ / plain_;
    }

    template <class Work>
    void Engine(Work&& work) {
        const double seconds = Seconds(work);
        engine_ += seconds;
        state_.SetIterationTime(seconds);
    }
    template <class Work>
    void Plain(Work&& work) {
        plain_ += Seconds(work);
    }

  private:
    benchmark::State& state_;
    double items_;
    double engine_ = 0.0;
    double plain_ = 0.0;
};

// ---- plain C++ stand-ins for what the engine holds

struct PlainBehaviour {
    virtual ~PlainBehaviour() = default;
    virtual std::unique_ptr<PlainBehaviour> Clone() const = 0;
    virtual void Step() = 0;
};

// Kept out of line: the compiler sees every plain type here and would otherwise inline the
// calls, which is no longer one virtual call each.
struct PlainCounter final : PlainBehaviour {
    std::int64_t* count = nullptr;
    std::unique_ptr<PlainBehaviour> Clone() const override {
        return std::make_unique<PlainCounter>(*this);
    }
    [[gnu::noinline]] void Step() override { ++*count; }
};

/// Times frames of `engine` beside one step of each of `plain`, `items` a frame, after three
/// warm-up frames that start the behaviours and find which steps they have.
inline void PairedFrames(benchmark::State& state, engine::Engine& engine,
                         const std::vector<PlainBehaviour*>& plain, double items) {
    for (int warm = 0; warm < 3; ++warm) {
        engine.StepFrame(1.0 / 60.0);
    }
    Paired paired(state, items);
    for (auto _ : state) {
        paired.Engine([&] { engine.StepFrame(1.0 / 60.0); });
        paired.Plain([&] {
            for (PlainBehaviour* b : plain) {
                b->Step();
            }
        });
    }
}

/// A scene object as plain C++ would write it: name, pose, children, behaviours.
struct PlainObject {
    std::string name;
    Vec3 position{};
    engine::Quat rotation{};
    Vec3 scale = Vec3::One();
    bool active = true;
    std::size_t index = 0;  // in its list, for swap-and-pop
    std::vector<std::unique_ptr<PlainObject>> children;
    std::vector<std::unique_ptr<PlainBehaviour>> behaviours;
};

inline std::unique_ptr<PlainObject> PlainCopy(const PlainObject& original) {
    auto copy = std::make_unique<PlainObject>();
    copy->name = original.name;
    copy->position = original.position;
    copy->rotation = original.rotation;
    copy->scale = original.scale;
    for (const auto& b : original.behaviours) {
        copy->behaviours.push_back(b->Clone());
    }
    for (const auto& child : original.children) {
        copy->children.push_back(PlainCopy(*child));
    }
    return copy;
}

/// Counts its frame steps; it has no other step.
struct Counter : engine::Behaviour {
    std::int64_t* count = nullptr;

  protected:
    void OnFrameStep() override { ++*count; }
};

inline std::string NameOf(std::int64_t i) {
    return "piece " + std::to_string(i);
}

// Each at 1,000, 10,000 and 100,000 items, with fewer iterations for bigger scenes, whose
// set-up dominates the run.
inline void Register(const char* name, void (*run)(benchmark::State&), std::int64_t work,
                     std::vector<std::int64_t> sizes = {1'000, 10'000, 100'000},
                     std::int64_t fewest = 3) {
    for (std::int64_t n : sizes) {
        benchmark::RegisterBenchmark(name, run)
            ->Arg(n)
            ->Iterations(std::max(fewest, work / std::max<std::int64_t>(n, 1'000)))
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
    }
}

}  // namespace cost
