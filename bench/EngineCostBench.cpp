// What engine operations cost beside plain C++ doing the same work, run by run: each
// benchmark times the engine and a plain counterpart in the same iterations and prints both
// per item ("engine_ns" and "plain_ns") with their ratio. The engine's time is the
// benchmark's own. Sizes run from 1,000 to 100,000 items, so the per-item figures show
// whether a cost grows with the scene.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <queue>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/RigidBody.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/scene/SceneObject.h"

#include "CostPairs.h"

namespace {

using namespace cost;
using engine::Vec3;

// ---- unload a scene of N roots

void BM_UnloadScene(benchmark::State& state) {
    const std::int64_t n = state.range(0);
    engine::Engine engine;
    // The builder runs when "Road" is opened, so every timed unload has n newly made roots to take
    // down.
    engine.Scenes().Register("Road", [n](engine::Engine& e) {
        for (std::int64_t i = 0; i < n; ++i) {
            e.CreateObject(NameOf(i));
        }
    });
    engine.Scenes().Register("Empty", [](engine::Engine&) {});
    Paired paired(state, static_cast<double>(n));
    for (auto _ : state) {
        // Only the lambdas handed to paired are timed. Opening "Road" here and building the plain
        // scene below stay outside, so the figures cover the teardown alone.
        engine.OpenScene("Road");
        paired.Engine([&] {
            engine.OpenScene("Empty");
            engine.StepFrame(0.0);  // lets go of what the unload kept to this frame
        });
        std::vector<std::unique_ptr<PlainObject>> scene;
        for (std::int64_t i = 0; i < n; ++i) {
            scene.push_back(std::make_unique<PlainObject>());
            scene.back()->name = NameOf(i);
        }
        // clear() destroys every object with its name and lists; the vector's own storage is freed
        // later, outside the timing.
        paired.Plain([&] { scene.clear(); });
    }
}

// ---- create and remove 1,000 objects a frame beside N others

constexpr std::int64_t kChurn = 1'000;

// Each frame replaces kChurn objects and both sides stay at n, so the same churn is measured
// beside scenes of different size. The figures are per replaced object, not per object in the
// scene.
void BM_ChurnBesideOthers(benchmark::State& state) {
    const std::int64_t n = state.range(0);
    engine::Engine engine;
    std::vector<engine::SceneObject*> alive;
    for (std::int64_t i = 0; i < n; ++i) {
        alive.push_back(&engine.CreateObject(NameOf(i)));
    }
    std::vector<std::unique_ptr<PlainObject>> plain;
    for (std::int64_t i = 0; i < n; ++i) {
        plain.push_back(std::make_unique<PlainObject>());
        plain.back()->index = static_cast<std::size_t>(i);
    }
    // Removed ones are spread over the scene, a different spread each frame.
    const std::int64_t stride = n / kChurn;
    std::int64_t frame = 0;
    Paired paired(state, static_cast<double>(kChurn));
    for (auto _ : state) {
        // At n = 10,000 the stride is 10, so frame 3 takes slots 3, 13, 23 and so on up to 9,993,
        // and frame 10 is back at offset 0. At n = 1,000 the stride is 1 and the offset stays 0.
        // The max keeps the remainder from dividing by zero when n is below kChurn.
        const std::int64_t offset = frame++ % std::max<std::int64_t>(stride, 1);
        paired.Engine([&] {
            for (std::int64_t k = 0; k < kChurn; ++k) {
                const auto at = static_cast<std::size_t>((k * stride + offset) % n);
                // The slot takes the new object at once, because a later frame comes back to it
                // and must find a live one. With n at least kChurn the slots of one frame are
                // distinct, so nothing made in this loop is removed by it.
                alive[at]->Remove();
                alive[at] = &engine.CreateObject(NameOf(k));
            }
            // The step is inside the timing so that work which removing and creating leave to the
            // frame is counted too.
            engine.StepFrame(1.0 / 60.0);
        });
        paired.Plain([&] {
            for (std::int64_t k = 0; k < kChurn; ++k) {
                const auto at = static_cast<std::size_t>((k * stride + offset) % n);
                // Swap-and-pop: the last object moves into the freed slot, which destroys the old
                // one there, and its index is corrected to match. If the slot is itself the last,
                // the self-move leaves the pointer as it was and pop_back destroys the object. The
                // push below brings the size back to n.
                plain[at] = std::move(plain.back());
                plain[at]->index = at;
                plain.pop_back();
                plain.push_back(std::make_unique<PlainObject>());
                plain.back()->name = NameOf(k);
                plain.back()->index = plain.size() - 1;
            }
        });
    }
}

// ---- copy a 2-object template (a car and its wheel) in a scene of N

constexpr int kCopies = 100;

// The n other objects exist only to show whether a copy gets dearer in a fuller scene; n may be 0,
// which leaves the template alone.
void BM_CopyTemplate(benchmark::State& state) {
    const std::int64_t n = state.range(0);
    engine::Engine engine;
    std::int64_t count = 0;
    for (std::int64_t i = 0; i < n; ++i) {
        engine.CreateObject(NameOf(i)).AddBehaviour<Counter>().count = &count;
    }
    engine::SceneObject& car = engine.CreateObject("car");
    car.AddBehaviour<Counter>().count = &count;
    engine.CreateObject("wheel", &car).AddBehaviour<Counter>().count = &count;
    engine.StepFrame(1.0 / 60.0);

    PlainObject plainCar;
    plainCar.name = "car";
    // Its count stays null, and so does that of every copy, so Step must not be called on any of
    // them. They are here to be cloned.
    plainCar.behaviours.push_back(std::make_unique<PlainCounter>());
    // The wheel is copied from the car while the car still has no children, so the template ends
    // as two objects with one behaviour each.
    plainCar.children.push_back(PlainCopy(plainCar));
    plainCar.children.back()->name = "wheel";
    std::vector<std::unique_ptr<PlainObject>> plainScene;

    // One item is a whole template, so the reported time covers two objects and two behaviours.
    Paired paired(state, kCopies);
    std::vector<engine::SceneObject*> copies;
    for (auto _ : state) {
        paired.Engine([&] {
            for (int k = 0; k < kCopies; ++k) {
                copies.push_back(&engine.Copy(car));
            }
        });
        // The exchange leaves copies empty for the next iteration while this loop walks the old
        // list. The removals and the frame after them are untimed, so only the copying is
        // measured.
        for (engine::SceneObject* copy : std::exchange(copies, {})) {
            copy->Remove();
        }
        engine.StepFrame(1.0 / 60.0);
        paired.Plain([&] {
            for (int k = 0; k < kCopies; ++k) {
                plainScene.push_back(PlainCopy(plainCar));
            }
        });
        plainScene.clear();
    }
}

// ---- N delayed calls falling due in one frame

void BM_DelayedCallsDue(benchmark::State& state) {
    const std::int64_t n = state.range(0);
    engine::Engine engine;
    engine::Behaviour& owner = engine.CreateObject("timer").AddBehaviour<engine::Behaviour>();
    std::int64_t ran = 0;
    // Due times spread over the frame, so their order counts.
    auto delay = [](std::int64_t i) { return 0.01 + static_cast<double>(i % 97) * 1e-5; };
    Paired paired(state, static_cast<double>(n));
    for (auto _ : state) {
        // Both sides time the queueing as well as the running, so an item is one call from being
        // scheduled to having run.
        paired.Engine([&] {
            for (std::int64_t i = 0; i < n; ++i) {
                owner.CallAfter(delay(i), [&ran] { ++ran; });
            }
            engine.StepFrame(1.0 / 60.0);
        });
        paired.Plain([&] {
            struct Call {
                double due;
                std::int64_t order;
                std::function<void()> call;
                bool operator>(const Call& o) const {
                    // With std::greater the queue keeps the smallest due time on top. Calls 0 and
                    // 97 are both due at 0.01 s, and order then puts call 0 first; a priority
                    // queue alone promises no order between equals.
                    return due != o.due ? due > o.due : order > o.order;
                }
            };
            std::priority_queue<Call, std::vector<Call>, std::greater<>> queue;
            for (std::int64_t i = 0; i < n; ++i) {
                queue.push({delay(i), i, [&ran] { ++ran; }});
            }
            while (!queue.empty()) {
                // The call runs before the pop, since top() only refers to the entry and pop()
                // destroys it.
                queue.top().call();
                queue.pop();
            }
        });
    }
    benchmark::DoNotOptimize(ran);
}

// ---- deactivate owners holding N pending sequences, 100 each

constexpr std::int64_t kSequencesPerOwner = 100;

// Neither benchmark that starts this sequence steps a frame, so it is still waiting when its owner
// is switched off or the benchmark ends.
engine::Sequence LongWait() {
    co_await engine::WaitSeconds{1000.0};
}

void BM_DeactivateSequenceOwners(benchmark::State& state) {
    const std::int64_t n = state.range(0);
    // n has to be a multiple of kSequencesPerOwner, because the figures are divided by n: 1,000
    // gives 10 owners and 100,000 gives 1,000.
    const std::int64_t owners = n / kSequencesPerOwner;
    engine::Engine engine;
    std::vector<engine::SceneObject*> objects;
    for (std::int64_t i = 0; i < owners; ++i) {
        objects.push_back(&engine.CreateObject(NameOf(i)));
        objects.back()->AddBehaviour<engine::Behaviour>();
    }
    Paired paired(state, static_cast<double>(n));
    for (auto _ : state) {
        for (engine::SceneObject* object : objects) {
            // The previous iteration left the object off, so it is switched on again before its
            // behaviour gets a new set of sequences. All of this is untimed.
            object->SetSwitchedOn(true);
            engine::Behaviour& owner = *object->Behaviours().front();
            for (std::int64_t k = 0; k < kSequencesPerOwner; ++k) {
                owner.StartSequence(LongWait());
            }
        }
        paired.Engine([&] {
            for (engine::SceneObject* object : objects) {
                object->SetSwitchedOn(false);
            }
        });
        std::vector<std::vector<PlainTask>> plain(static_cast<std::size_t>(owners));
        for (auto& tasks : plain) {
            for (std::int64_t k = 0; k < kSequencesPerOwner; ++k) {
                tasks.push_back(PlainWait());
                // A plain coroutine starts suspended before its body. Resuming it once brings it
                // to the wait inside, so what gets destroyed is a coroutine that has begun and is
                // waiting.
                tasks.back().handle.resume();
            }
        }
        paired.Plain([&] {
            for (auto& tasks : plain) {
                for (PlainTask& task : tasks) {
                    // PlainTask has no destructor, so each frame has to be destroyed by hand,
                    // exactly once. The clear() that follows only drops handles that no longer
                    // point to anything.
                    task.handle.destroy();
                }
                tasks.clear();
            }
        });
    }
}

// ---- deactivate 1,000 behaviours that own nothing beside N pending sequences of others

constexpr std::int64_t kIdleOwners = 1'000;

// The timed work is the same for every n: kIdleOwners objects without sequences are switched off.
// A figure that rises with n therefore means that switching off one object pays for sequences
// belonging to others.
void BM_DeactivateBesidePendingSequences(benchmark::State& state) {
    const std::int64_t n = state.range(0);
    engine::Engine engine;
    engine::Behaviour& busy = engine.CreateObject("busy").AddBehaviour<engine::Behaviour>();
    for (std::int64_t k = 0; k < n; ++k) {
        busy.StartSequence(LongWait());
    }
    std::vector<engine::SceneObject*> idle;
    for (std::int64_t i = 0; i < kIdleOwners; ++i) {
        idle.push_back(&engine.CreateObject(NameOf(i)));
        idle.back()->AddBehaviour<engine::Behaviour>();
    }
    std::int64_t notified = 0;
    std::vector<std::unique_ptr<PlainObject>> plain;
    for (std::int64_t i = 0; i < kIdleOwners; ++i) {
        plain.push_back(std::make_unique<PlainObject>());
        auto counter = std::make_unique<PlainCounter>();
        counter->count = &notified;
        plain.back()->behaviours.push_back(std::move(counter));
    }
    Paired paired(state, kIdleOwners);
    for (auto _ : state) {
        paired.Engine([&] {
            for (engine::SceneObject* object : idle) {
                object->SetSwitchedOn(false);
            }
        });
        // Switching back on is untimed and makes the next iteration's switch-off a real change
        // again.
        for (engine::SceneObject* object : idle) {
            object->SetSwitchedOn(true);
        }
        paired.Plain([&] {
            for (auto& object : plain) {
                object->active = false;
                for (auto& b : object->behaviours) {
                    // One virtual call stands for the notice a behaviour gets. It adds to
                    // notified, which is kept alive at the end so the loop has a visible result.
                    b->Step();  // told it is off
                }
            }
        });
        for (auto& object : plain) {
            object->active = true;
        }
    }
    benchmark::DoNotOptimize(notified);
}

// ---- switch off N physics bodies at once

Vec3 GridPoint(std::int64_t i) {
    // Rows of 300 points, 3 apart both ways: i = 299 gives (897, 0, 0) and i = 301 gives (3, 0,
    // 3). The plain circles below have radius 0.5, so no two of them touch and no contacts add to
    // the cost.
    return {3.0f * static_cast<float>(i % 300), 0.0f, 3.0f * static_cast<float>(i / 300)};
}

void BM_SwitchOffBodies(benchmark::State& state) {
    const std::int64_t n = state.range(0);
    engine::Engine engine;
    engine::SceneObject& traffic = engine.CreateObject("traffic");
    for (std::int64_t i = 0; i < n; ++i) {
        // Every car is a child of traffic, so one switch on the parent turns off all n bodies.
        engine::SceneObject& car = engine.CreateObject(NameOf(i), &traffic);
        car.GetTransform().Position(GridPoint(i));
        car.AddBehaviour<engine::RigidBody>();
        car.AddBehaviour<engine::CircleCollider>();
    }
    Paired paired(state, static_cast<double>(n));
    for (auto _ : state) {
        traffic.SetSwitchedOn(true);
        engine.StepFrame(engine::Engine::kFixedStep);  // builds the bodies
        paired.Engine([&] { traffic.SetSwitchedOn(false); });

        b2World world(b2Vec2(0.0f, 0.0f));
        std::vector<b2Body*> bodies;
        for (std::int64_t i = 0; i < n; ++i) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            // The ground plane is x and z here, while the Box2D world has x and y, so z goes in as
            // y.
            def.position = {GridPoint(i).x, GridPoint(i).z};
            bodies.push_back(world.CreateBody(&def));
            b2CircleShape circle;
            circle.m_radius = 0.5f;
            bodies.back()->CreateFixture(&circle, 1.0f);
        }
        // The plain world is stepped once as well, so its bodies are also taken out of a world
        // that has run. The 8 and 3 are Box2D's velocity and position iterations.
        world.Step(static_cast<float>(engine::Engine::kFixedStep), 8, 3);
        paired.Plain([&] {
            for (b2Body* body : bodies) {
                // DestroyBody also destroys the body's fixture, so the circle needs no call of its
                // own. The pointers in bodies are not used after this loop.
                world.DestroyBody(body);
            }
        });
    }
}

// ---- read a world position at depth 100, beside N other objects

constexpr int kDepth = 100;
constexpr int kReads = 10'000;

/// A plain chain link that keeps its world pose until its parent chain moves.
struct PlainLink {
    // Whoever changes a link's parent, local, rotation or scale must mark that link and all links
    // below it stale. World() looks only at its own flag, so an unmarked link would go on
    // returning its old position.
    PlainLink* parent = nullptr;
    Vec3 local{};
    engine::Quat rotation{};
    Vec3 scale = Vec3::One();
    mutable Vec3 world{};
    mutable engine::Quat worldRotation{};
    mutable Vec3 worldScale = Vec3::One();
    mutable bool stale = true;
    Vec3 World() const {
        if (stale) {
            if (parent != nullptr) {
                // Called to bring the parent's cached pose up to date, not for its result. The
                // recursion goes up until it meets a fresh link or the root, so a fully stale
                // chain of 100 links goes 100 calls deep.
                parent->World();
                // The offset is scaled, then rotated, then added. With an unrotated parent at (1,
                // 0, 0) of scale 2, a local (1, 0, 0) lands at (3, 0, 0).
                world = parent->world +
                        parent->worldRotation.Rotate(engine::Scale(parent->worldScale, local));
                worldRotation = parent->worldRotation * rotation;
                worldScale = engine::Scale(parent->worldScale, scale);
            } else {
                world = local;
                worldRotation = rotation;
                worldScale = scale;
            }
            stale = false;
        }
        return world;
    }
};

void BM_DeepWorldRead(benchmark::State& state) {
    const std::int64_t n = state.range(0);
    engine::Engine engine;
    for (std::int64_t i = 0; i < n; ++i) {
        engine.CreateObject(NameOf(i));
    }
    engine::SceneObject* deepest = nullptr;
    for (int d = 0; d < kDepth; ++d) {
        // deepest is null on the first pass, so the first link has no parent; each later one hangs
        // from the link before it.
        deepest = &engine.CreateObject("link", deepest);
        deepest->GetTransform().LocalPosition({1, 0, 0});
        deepest->GetTransform().LocalEuler({0, 3, 0});
    }
    // Sized in full at the start, because the links point at each other inside the vector and
    // growing it would leave those pointers dangling.
    std::vector<PlainLink> chain(kDepth);
    for (int d = 1; d < kDepth; ++d) {
        chain[d].parent = &chain[d - 1];
        chain[d].local = {1, 0, 0};
        chain[d].rotation = engine::Quat::FromEuler({0, 3, 0});
    }
    const engine::Transform& transform = deepest->GetTransform();
    Paired paired(state, kReads);
    for (auto _ : state) {
        paired.Engine([&] {
            for (int r = 0; r < kReads; ++r) {
                benchmark::DoNotOptimize(transform.Position());
            }
        });
        // Nothing moves between the reads, so the first one fills the plain chain's cache and the
        // rest return the stored position.
        paired.Plain([&] {
            for (int r = 0; r < kReads; ++r) {
                benchmark::DoNotOptimize(chain.back().World());
            }
        });
    }
}

// The root of the chain moves before every read: the read walks the chain once.
void BM_DeepWorldReadAfterMove(benchmark::State& state) {
    engine::Engine engine;
    engine::SceneObject* root = &engine.CreateObject("link");
    engine::SceneObject* deepest = root;
    for (int d = 1; d < kDepth; ++d) {
        deepest = &engine.CreateObject("link", deepest);
        deepest->GetTransform().LocalPosition({1, 0, 0});
        deepest->GetTransform().LocalEuler({0, 3, 0});
    }
    std::vector<PlainLink> chain(kDepth);
    for (int d = 1; d < kDepth; ++d) {
        chain[d].parent = &chain[d - 1];
        chain[d].local = {1, 0, 0};
        chain[d].rotation = engine::Quat::FromEuler({0, 3, 0});
    }
    constexpr int kMoves = 1'000;
    Paired paired(state, kMoves);
    float x = 0.0f;
    for (auto _ : state) {
        paired.Engine([&] {
            for (int r = 0; r < kMoves; ++r) {
                // Both sides share x, so every move goes to a new position. It grows by 2,000 an
                // iteration, to 400,000 over the 200 registered ones, well below 2^24, where
                // adding 1 to a float stops having an effect.
                root->GetTransform().LocalPosition({x += 1.0f, 0, 0});
                benchmark::DoNotOptimize(deepest->GetTransform().Position());
            }
        });
        paired.Plain([&] {
            for (int r = 0; r < kMoves; ++r) {
                chain[0].local = {x += 1.0f, 0, 0};
                // Moving the root makes every link's cached pose wrong, so all 100 are marked and
                // the read then works each of them out again. The marking is part of the timed
                // cost.
                for (PlainLink& link : chain) {
                    link.stale = true;
                }
                benchmark::DoNotOptimize(chain.back().World());
            }
        });
    }
}

// ---- a frame of N objects with one behaviour each

void BM_FrameOfObjects(benchmark::State& state) {
    const std::int64_t n = state.range(0);
    engine::Engine engine;
    std::int64_t count = 0;
    for (std::int64_t i = 0; i < n; ++i) {
        engine.CreateObject(NameOf(i)).AddBehaviour<Counter>().count = &count;
    }
    // Built the way the scene is: each object, then its behaviour.
    std::vector<std::unique_ptr<PlainObject>> plainScene;
    std::vector<PlainBehaviour*> plain;
    for (std::int64_t i = 0; i < n; ++i) {
        plainScene.push_back(std::make_unique<PlainObject>());
        plainScene.back()->name = NameOf(i);
        auto counter = std::make_unique<PlainCounter>();
        counter->count = &count;
        // The raw pointer is taken before the move empties counter. It stays valid as plainScene
        // grows, since only the owning pointers move, and plainScene must outlive plain.
        plain.push_back(counter.get());
        plainScene.back()->behaviours.push_back(std::move(counter));
    }
    PairedFrames(state, engine, plain, static_cast<double>(n));
    benchmark::DoNotOptimize(count);
}
// Runs while the program's statics are set up, so the benchmarks are registered before main.
// Iterations are work / max(n, 1,000), but at least fewest: UnloadScene gets 1,000, 100 and 10,
// and SwitchOffBodies gets 100, 12 and 3. A work of 0 gives fewest at every size, so CopyTemplate
// runs 200 times at each.
[[maybe_unused]] const bool kRegistered = [] {
    const std::vector<std::int64_t> sizes = {1'000, 10'000, 100'000};
    Register("UnloadScene", BM_UnloadScene, 1'000'000);
    Register("ChurnBesideOthers", BM_ChurnBesideOthers, 20'000'000);
    Register("CopyTemplate", BM_CopyTemplate, 0, {0, 1'000, 10'000, 100'000}, 200);
    Register("DelayedCallsDue", BM_DelayedCallsDue, 2'000'000, sizes, 20);
    Register("DeactivateSequenceOwners", BM_DeactivateSequenceOwners, 2'000'000);
    Register("DeactivateBesidePendingSequences", BM_DeactivateBesidePendingSequences, 0, sizes,
             200);
    Register("SwitchOffBodies", BM_SwitchOffBodies, 100'000, {1'000, 8'000, 100'000});
    Register("DeepWorldRead", BM_DeepWorldRead, 0, sizes, 500);
    Register("DeepWorldReadAfterMove", BM_DeepWorldReadAfterMove, 200'000, {0});
    Register("FrameOfObjects", BM_FrameOfObjects, 50'000'000, sizes, 200);
    return true;
}();

}  // namespace
