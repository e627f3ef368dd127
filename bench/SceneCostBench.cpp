// Scene loads, timed sequences, tweens, removals and contacts beside plain C++ doing the same
// work, run by run (see CostPairs.h): each prints "engine_ns" and "plain_ns" per item and
// their ratio, from 1,000 (or 0) to 100,000 items.

#include <benchmark/benchmark.h>

#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <queue>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/physics/Contact.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/tween/Tween.h"

#include "CostPairs.h"

namespace {

using namespace cost;

/// Builds "Road" of `n` roots with a counter each, and "Empty".
void RegisterRoad(engine::Engine& engine, std::int64_t n, std::int64_t* count) {
    // The builder runs each time "Road" is opened, so `n` and `count` are copied into it. What
    // `count` points at must outlive the engine; callers declare it before their engine, so it is
    // destroyed after it.
    engine.Scenes().Register("Road", [n, count](engine::Engine& e) {
        for (std::int64_t i = 0; i < n; ++i) {
            e.CreateObject(NameOf(i)).AddBehaviour<Counter>().count = count;
        }
    });
    // Opening "Empty" unloads the road without building anything in its place, so an unload can be
    // timed or done apart from a load.
    engine.Scenes().Register("Empty", [](engine::Engine&) {});
}

using PlainScene = std::vector<std::unique_ptr<PlainObject>>;

// Appends to `scene` and clears nothing, so a caller that rebuilds must empty it first. Object and
// behaviour are allocated separately, and the name is made by the same NameOf as on the engine's
// side.
void BuildPlainRoad(PlainScene& scene, std::int64_t n, std::int64_t* count) {
    for (std::int64_t i = 0; i < n; ++i) {
        scene.push_back(std::make_unique<PlainObject>());
        scene.back()->name = NameOf(i);
        auto counter = std::make_unique<PlainCounter>();
        counter->count = count;
        scene.back()->behaviours.push_back(std::move(counter));
    }
}

// ---- load a scene of N objects, each with a behaviour

void BM_LoadScene(benchmark::State& state) {
    // Only the opening of "Road" and the building of the plain objects are timed.
    const std::int64_t n = state.range(0);
    std::int64_t count = 0;
    engine::Engine engine;
    RegisterRoad(engine, n, &count);
    Paired paired(state, static_cast<double>(n));
    for (auto _ : state) {
        paired.Engine([&] { engine.OpenScene("Road"); });
        // Untimed: the road is unloaded and a frame of no length lets go of it, so the next timed
        // load doesn't also pay for removing the last one.
        engine.OpenScene("Empty");
        engine.StepFrame(0.0);
        // Made anew in each iteration, so the timed build starts from an empty vector and the
        // freeing falls outside the timing.
        PlainScene plain;
        paired.Plain([&] { BuildPlainRoad(plain, n, &count); });
    }
}

// ---- load the same scene again: the old one goes, the new one is built, then freed

void BM_ReloadScene(benchmark::State& state) {
    const std::int64_t n = state.range(0);
    std::int64_t count = 0;
    engine::Engine engine;
    RegisterRoad(engine, n, &count);
    // Both sides are filled before the loop, so even the first timed reload has an old scene to
    // get rid of.
    engine.OpenScene("Road");
    PlainScene plain;
    BuildPlainRoad(plain, n, &count);
    Paired paired(state, static_cast<double>(n));
    for (auto _ : state) {
        paired.Engine([&] {
            engine.OpenScene("Road");
            engine.StepFrame(0.0);  // lets go of the old scene
        });
        paired.Plain([&] {
            // clear() frees the objects but keeps the vector's capacity, so the rebuild costs the
            // objects and not the growing of the pointer array again.
            plain.clear();
            BuildPlainRoad(plain, n, &count);
        });
    }
}

// ---- timed sequences

engine::Sequence WaitFor(double seconds) {
    // `seconds` is taken by value and so lives in the coroutine's own frame; a reference to the
    // caller's temporary would dangle once the sequence is suspended.
    co_await engine::WaitSeconds{seconds};
}

/// What a plain scheduler keeps of a waiting coroutine, in a min-queue by due time.
struct PlainWaiting {
    double due;
    std::int64_t order;
    std::coroutine_handle<> handle;
    bool operator>(const PlainWaiting& o) const {
        // Equal due times fall back to the order of starting: entries 0 and 97 are both due at
        // 0.5, and 0 comes out first. With std::greater this puts the earliest entry on top of the
        // queue.
        return due != o.due ? due > o.due : order > o.order;
    }
};
using PlainQueue = std::priority_queue<PlainWaiting, std::vector<PlainWaiting>, std::greater<>>;

void PlainStart(PlainQueue& queue, double due, std::int64_t order) {
    // The coroutine is resumed once before it is queued, so that it stands at its wait. `due` is
    // known only to the queue. The queue's entry holds a bare handle, so whoever drains the queue
    // must destroy the coroutine.
    PlainTask task = PlainWait();
    task.handle.resume();
    queue.push({due, order, task.handle});
}

// N sequences whose waits all end in the frame timed; each then runs to its end.
void BM_SequencesEndingInOneFrame(benchmark::State& state) {
    const std::int64_t n = state.range(0);
    engine::Engine engine;
    engine::Behaviour& owner = engine.CreateObject("timer").AddBehaviour<engine::Behaviour>();
    Paired paired(state, static_cast<double>(n));
    for (auto _ : state) {
        for (std::int64_t i = 0; i < n; ++i) {
            // The waits run from 0.5 to 0.50096 s, in 97 different lengths. The untimed step of
            // 0.4 s leaves them all pending, and the timed one of 0.2 s reaches 0.6 s, past the
            // longest.
            owner.StartSequence(WaitFor(0.5 + static_cast<double>(i % 97) * 1e-5));
        }
        engine.StepFrame(0.4);
        paired.Engine([&] { engine.StepFrame(0.2); });
        PlainQueue queue;
        for (std::int64_t i = 0; i < n; ++i) {
            PlainStart(queue, 0.5 + static_cast<double>(i % 97) * 1e-5, i);
        }
        paired.Plain([&] {
            while (!queue.empty()) {
                // The handle is copied out before pop(), which destroys the entry that top()
                // refers to. After resume() the coroutine has run to its end but must still be
                // suspended there, since destroy() is what frees it.
                std::coroutine_handle<> handle = queue.top().handle;
                queue.pop();
                handle.resume();
                handle.destroy();
            }
        });
    }
}

// N sequences started in one frame, their waits spread over the next second.
void BM_StartSequencesSpread(benchmark::State& state) {
    const std::int64_t n = state.range(0);
    engine::Engine engine;
    engine::Behaviour& owner = engine.CreateObject("timer").AddBehaviour<engine::Behaviour>();
    // Spreads the waits evenly over [0, 1): with n = 1,000, sequence 500 waits 0.5 s and the last
    // one 0.999 s.
    auto wait = [n](std::int64_t i) { return static_cast<double>(i) / static_cast<double>(n); };
    Paired paired(state, static_cast<double>(n));
    for (auto _ : state) {
        paired.Engine([&] {
            for (std::int64_t i = 0; i < n; ++i) {
                owner.StartSequence(WaitFor(wait(i)));
            }
        });
        // No frame is stepped here, so the sequences would pile up from one iteration to the next
        // if they were not stopped. Stopping them is not timed.
        owner.StopAllSequences();
        PlainQueue queue;
        paired.Plain([&] {
            for (std::int64_t i = 0; i < n; ++i) {
                PlainStart(queue, wait(i), i);
            }
        });
        // These coroutines are destroyed while still waiting, without being resumed. The handle
        // must be destroyed before pop() drops the entry, as nothing else holds it.
        for (; !queue.empty(); queue.pop()) {
            queue.top().handle.destroy();
        }
    }
}

// ---- N scale tweens stepped in one frame

void BM_TweensStepped(benchmark::State& state) {
    const std::int64_t n = state.range(0);
    engine::Engine engine;
    engine::Tweens& tweens = engine::Tweens::Of(engine);
    for (std::int64_t i = 0; i < n; ++i) {
        // At a million seconds long, no tween can finish during the run, so the number stepped
        // stays at n.
        tweens.Scale(engine.CreateObject(NameOf(i)), {2, 2, 2}, 1e6, engine::Ease::InOutSine);
    }
    // `target` is not owned. It points at an object held by unique_ptr in plainScene, so it stays
    // good when that vector grows.
    struct PlainTween {
        PlainObject* target;
        Vec3 from, to;
        double start, seconds;
        engine::Ease ease;
    };
    PlainScene plainScene;
    std::vector<PlainTween> plain;
    for (std::int64_t i = 0; i < n; ++i) {
        plainScene.push_back(std::make_unique<PlainObject>());
        plain.push_back(
            {plainScene.back().get(), Vec3::One(), {2, 2, 2}, 0.0, 1e6, engine::Ease::InOutSine});
    }
    // One untimed frame first, so that work done only on the tweens' first step stays out of the
    // figures.
    engine.StepFrame(1.0 / 60.0);
    double now = 0.0;
    Paired paired(state, static_cast<double>(n));
    for (auto _ : state) {
        paired.Engine([&] { engine.StepFrame(1.0 / 60.0); });
        now += 1.0 / 60.0;
        paired.Plain([&] {
            for (PlainTween& t : plain) {
                // Divided in double and narrowed afterwards. The first frame gives (1/60) / 1e6,
                // about 1.7e-8, so the scale barely moves but the easing and the Lerp are still
                // worked out in full.
                const auto progress = static_cast<float>((now - t.start) / t.seconds);
                t.target->scale = engine::Lerp(t.from, t.to, engine::Evaluate(t.ease, progress));
            }
        });
    }
    // Makes a result of the plain loop count as used. front() needs at least one object, so this
    // benchmark must not be registered with N = 0.
    benchmark::DoNotOptimize(plainScene.front()->scale);
}

// ---- create and remove 1,000 objects with a behaviour each, a frame, beside N others

constexpr std::int64_t kChurned = 1'000;

// N may be 0 here, which leaves the churn alone. Both sides keep N standing objects whose
// behaviours are stepped along with the churned ones.
void BM_ChurnWithBehaviours(benchmark::State& state) {
    const std::int64_t n = state.range(0);
    std::int64_t count = 0;
    engine::Engine engine;
    for (std::int64_t i = 0; i < n; ++i) {
        engine.CreateObject(NameOf(i)).AddBehaviour<Counter>().count = &count;
    }
    std::vector<engine::SceneObject*> churned;
    PlainScene plainOthers;
    BuildPlainRoad(plainOthers, n, &count);
    PlainScene plainChurned;
    std::vector<PlainBehaviour*> plainSteps;  // the others' steps and the churned ones'
    for (const auto& o : plainOthers) {
        plainSteps.push_back(o->behaviours.front().get());
    }
    // Marks where the standing objects' steps end. Entries from here on belong to the churned
    // objects and are replaced in each iteration.
    const std::size_t othersSteps = plainSteps.size();
    // The cost is shared among the churned objects only, not the N others. With 100,000 others,
    // each reported item also carries 100 of their steps.
    Paired paired(state, static_cast<double>(kChurned));
    for (auto _ : state) {
        paired.Engine([&] {
            // Removes what the previous iteration made; in the first one the list is empty. The
            // pointers are dropped straight after, so none to a removed object is used again.
            for (engine::SceneObject* object : churned) {
                object->Remove();
            }
            churned.clear();
            for (std::int64_t k = 0; k < kChurned; ++k) {
                churned.push_back(&engine.CreateObject(NameOf(k)));
                churned.back()->AddBehaviour<Counter>().count = &count;
            }
            engine.StepFrame(1.0 / 60.0);
        });
        paired.Plain([&] {
            // The step pointers go before the objects they point into are freed, so plainSteps
            // never holds a dangling entry when it is walked below.
            plainSteps.resize(othersSteps);
            plainChurned.clear();
            BuildPlainRoad(plainChurned, kChurned, &count);
            for (const auto& o : plainChurned) {
                plainSteps.push_back(o->behaviours.front().get());
            }
            for (PlainBehaviour* b : plainSteps) {
                b->Step();
            }
        });
    }
    benchmark::DoNotOptimize(count);
}

// ---- unload N roots with a behaviour each; then the frame that frees them

/// Told when it stops being live and when it is removed, as the engine tells a behaviour.
struct PlainRemovable final : PlainBehaviour {
    // A clone copies this pointer, so it counts into the same total as the original.
    std::int64_t* count = nullptr;
    std::unique_ptr<PlainBehaviour> Clone() const override {
        return std::make_unique<PlainRemovable>(*this);
    }
    // Step adds one and Removed takes it away, so an unload leaves the total as it was. noinline
    // keeps both as real calls, though `final` would let the compiler see through them.
    [[gnu::noinline]] void Step() override { ++*count; }
    [[gnu::noinline]] virtual void Removed() { --*count; }
};

// Like BuildPlainRoad, but with the behaviour type that PlainUnload casts to.
void BuildPlainRemovables(PlainScene& scene, std::int64_t n, std::int64_t* count) {
    for (std::int64_t i = 0; i < n; ++i) {
        scene.push_back(std::make_unique<PlainObject>());
        scene.back()->name = NameOf(i);
        auto b = std::make_unique<PlainRemovable>();
        b->count = count;
        scene.back()->behaviours.push_back(std::move(b));
    }
}

// The plain unload: every behaviour told it is off, then removed; every object moved aside
// to be freed later.
void PlainUnload(PlainScene& scene, PlainScene& released) {
    for (auto& object : scene) {
        for (auto& b : object->behaviours) {
            b->Step();
            // Unchecked cast: the scene must come from BuildPlainRemovables. A PlainCounter in it
            // would be undefined behaviour.
            static_cast<PlainRemovable&>(*b).Removed();
        }
        // Moving leaves a null pointer behind, so the clear() below frees no object; they live on
        // in `released`.
        released.push_back(std::move(object));
    }
    scene.clear();
}

// Times the unload alone. The frame that frees the old road, and the end of `plain` and
// `released`, fall outside the timing.
void BM_UnloadWithBehaviours(benchmark::State& state) {
    const std::int64_t n = state.range(0);
    std::int64_t count = 0;
    engine::Engine engine;
    RegisterRoad(engine, n, &count);
    Paired paired(state, static_cast<double>(n));
    for (auto _ : state) {
        engine.OpenScene("Road");
        paired.Engine([&] { engine.OpenScene("Empty"); });
        engine.StepFrame(0.0);
        PlainScene plain, released;
        BuildPlainRemovables(plain, n, &count);
        paired.Plain([&] { PlainUnload(plain, released); });
    }
}

// The other half of the unload: here the scene change is done untimed, and only the frame that
// frees the road is timed, beside the release of the objects set aside.
void BM_FrameFreeingUnloaded(benchmark::State& state) {
    const std::int64_t n = state.range(0);
    std::int64_t count = 0;
    engine::Engine engine;
    RegisterRoad(engine, n, &count);
    Paired paired(state, static_cast<double>(n));
    for (auto _ : state) {
        engine.OpenScene("Road");
        engine.OpenScene("Empty");
        paired.Engine([&] { engine.StepFrame(0.0); });
        PlainScene plain, released;
        BuildPlainRemovables(plain, n, &count);
        PlainUnload(plain, released);
        paired.Plain([&] { released.clear(); });
    }
}

// ---- a frame of N objects with a behaviour each, every other one switched off

void BM_FrameHalfSwitchedOff(benchmark::State& state) {
    const std::int64_t n = state.range(0);
    std::int64_t count = 0;
    engine::Engine engine;
    PlainScene plainScene;
    std::vector<PlainBehaviour*> plain;  // the ones switched on
    for (std::int64_t i = 0; i < n; ++i) {
        engine::SceneObject& object = engine.CreateObject(NameOf(i));
        object.AddBehaviour<Counter>().count = &count;
        plainScene.push_back(std::make_unique<PlainObject>());
        auto counter = std::make_unique<PlainCounter>();
        counter->count = &count;
        if (i % 2 == 0) {
            // Taken before the counter is moved into its object below. Moving a unique_ptr doesn't
            // move the counter itself, so the pointer stays good. Even numbers stay on: 500 of
            // 1,000.
            plain.push_back(counter.get());
        } else {
            object.SetSwitchedOn(false);
        }
        plainScene.back()->behaviours.push_back(std::move(counter));
    }
    // The item count is all n objects, the switched-off half included.
    PairedFrames(state, engine, plain, static_cast<double>(n));
    benchmark::DoNotOptimize(count);
}

// ---- one contact delivered to both sides, 1,000 times

constexpr int kContacts = 1'000;

// Adds the layer plus one, so a contact with something on layer 0 still changes the total.
struct ContactTally : engine::Behaviour {
    std::int64_t* count = nullptr;

  protected:
    void OnCollisionBegin(const engine::Contact& contact) override {
        *count += contact.otherLayer + 1;
    }
};

// Owns a copy of the other side's tag, so making a contact includes a string copy.
struct PlainContact {
    PlainObject* other;
    std::string otherTag;
    int otherLayer;
    Vec3 point;
};
struct PlainContactStep {
    // The steps are owned through pointers to this base, so deleting them needs a virtual
    // destructor.
    virtual ~PlainContactStep() = default;
    virtual void OnContact(const PlainContact& contact) = 0;
};
struct PlainContactTally final : PlainContactStep {
    std::int64_t* count = nullptr;
    [[gnu::noinline]] void OnContact(const PlainContact& contact) override {
        *count += contact.otherLayer + 1;
    }
};
struct PlainContactObject {
    std::string tag = "Untagged";
    int layer = 0;
    std::vector<std::unique_ptr<PlainContactStep>> steps;
};

[[gnu::noinline]] void PlainDeliver(PlainContactObject& a, PlainContactObject& b) {
    // Each side is told about the other: `toA` carries b's tag and layer, `toB` carries a's. One
    // contact is built per side and shared by its steps. `other` stays null because the tally
    // doesn't read it.
    const PlainContact toA{nullptr, b.tag, b.layer, {}};
    for (const auto& step : a.steps) {
        step->OnContact(toA);
    }
    const PlainContact toB{nullptr, a.tag, a.layer, {}};
    for (const auto& step : b.steps) {
        step->OnContact(toB);
    }
}

void BM_ContactDelivery(benchmark::State& state) {
    std::int64_t count = 0;
    engine::Engine engine;
    engine::SceneObject& a = engine.CreateObject("a");
    engine::SceneObject& b = engine.CreateObject("b");
    a.AddBehaviour<ContactTally>().count = &count;
    b.AddBehaviour<ContactTally>().count = &count;
    engine::Physics& physics = engine::Physics::Of(engine);
    PlainContactObject plainA, plainB;
    for (PlainContactObject* o : {&plainA, &plainB}) {
        auto step = std::make_unique<PlainContactTally>();
        step->count = &count;
        o->steps.push_back(std::move(step));
    }
    // One item is one contact delivered to both sides, so the plain tallies add 2 to `count` for
    // each.
    Paired paired(state, kContacts);
    for (auto _ : state) {
        paired.Engine([&] {
            for (int i = 0; i < kContacts; ++i) {
                // The contact is handed in directly; the two objects are given no body or collider
                // here.
                physics.InjectCollision(a, b);
            }
        });
        paired.Plain([&] {
            for (int i = 0; i < kContacts; ++i) {
                PlainDeliver(plainA, plainB);
            }
        });
    }
    benchmark::DoNotOptimize(count);
}

// The lambda runs while the program's globals are initialised, which registers the benchmarks
// before main() starts. The lists give the N read through state.range(0); ContactDelivery reads
// none.
[[maybe_unused]] const bool kSceneCostsRegistered = [] {
    Register("OpenScene", BM_LoadScene, 1'000'000);
    Register("ReloadScene", BM_ReloadScene, 1'000'000);
    Register("SequencesEndingInOneFrame", BM_SequencesEndingInOneFrame, 1'000'000);
    Register("StartSequencesSpread", BM_StartSequencesSpread, 1'000'000);
    Register("TweensStepped", BM_TweensStepped, 10'000'000, {1'000, 10'000, 100'000}, 50);
    Register("ChurnWithBehaviours", BM_ChurnWithBehaviours, 5'000'000, {0, 10'000, 100'000}, 50);
    Register("UnloadWithBehaviours", BM_UnloadWithBehaviours, 1'000'000);
    Register("FrameFreeingUnloaded", BM_FrameFreeingUnloaded, 1'000'000);
    Register("FrameHalfSwitchedOff", BM_FrameHalfSwitchedOff, 20'000'000, {1'000, 10'000, 100'000},
             100);
    Register("ContactDelivery", BM_ContactDelivery, 0, {1}, 2'000);
    return true;
}();

}  // namespace
