#include "platform/engine/scene/Engine.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/engine/storage/Log.h"

namespace engine {

namespace {
Engine* current = nullptr;

// Asks for the first two cache lines of an object that is about to be read.
// Always inlined: the compiler drops a call to a function that only fetches.
[[gnu::always_inline]] inline void Fetch(const void* object) {
    const char* at = static_cast<const char*>(object);
    __builtin_prefetch(at);
    __builtin_prefetch(at + 64);
}
}  // namespace

Engine::Engine(EngineSettings settings)
    : prefs_(std::move(settings.preferencesFile), std::move(settings.openPreferences)),
      random_(settings.randomSeed),
      clock_(std::make_unique<SystemWallClock>()) {
    assert(current == nullptr && "only one engine at a time");
    current = this;
}

Engine::~Engine() {
    roots_.Scan([this](SceneObject& root) { QueueRemoval(root); });
    ProcessRemovals();
    released_.clear();
    modules_.clear();
    current = nullptr;
}

Engine& Engine::Current() {
    assert(current != nullptr && "no engine is running");
    return *current;
}

bool Engine::HasCurrent() {
    return current != nullptr;
}

// ---- objects

SceneObject& Engine::CreateObject(std::string name, SceneObject* parent) {
    auto object = std::make_shared<SceneObject>(*this, std::move(name));
    SceneObject& ref = *object;
    if (parent != nullptr) {
        teardownGrowth_ += parent->teardown_ == SceneObject::Teardown::Running ? 1 : 0;
        object->parent_ = parent;
        object->transform_.SetParent(&parent->transform_, false);
        parent->MakeChildList().Append(std::move(object));
    } else {
        AttachRoot(std::move(object));
    }
    return ref;
}

SceneObject& Engine::Copy(const SceneObject& original, SceneObject* parent) {
    Batch batch(*this);
    // Built as a root and moved into place afterwards, so that a copy placed inside its own
    // original is not copied again.
    SceneObject& copy = CopyTree(original, nullptr);
    copy.SetParent(parent, false);
    return copy;
}

SceneObject& Engine::CopyTree(const SceneObject& original, SceneObject* parent) {
    SceneObject& copy = CreateObject(original.Name(), parent);
    copy.tag_ = original.tag_;
    copy.layer_ = original.layer_;
    copy.ownActive_ = original.ownActive_;
    Transform& t = copy.transform_;
    t.LocalPosition(original.transform_.LocalPosition());
    t.LocalRotation(original.transform_.LocalRotation());
    t.LocalScale(original.transform_.LocalScale());
    for (const auto& behaviour : original.behaviours_) {
        if (behaviour->removed_) {
            continue;
        }
        std::shared_ptr<Behaviour> clone =
            behaviour->cloner_ != nullptr ? behaviour->cloner_(*behaviour) : nullptr;
        if (clone == nullptr) {
            Log::Warning("A behaviour of \"" + original.Path() + "\" cannot be copied; skipped");
            continue;
        }
        copy.Attach(std::move(clone), behaviour->cloner_);
    }
    original.ChildList().ForEach([&](const SceneObject& child) {
        if (!child.removalPending_) {
            CopyTree(child, &copy);
        }
    });
    return copy;
}

void Engine::RemoveBehaviour(Behaviour& behaviour) {
    behaviourRemovals_.push_back(behaviour.weak_from_this());
}

SceneObject* Engine::FindObject(std::string_view path) const {
    std::size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    for (std::size_t i = 0; i < roots_.SlotCount(); ++i) {
        const auto& root = roots_.SlotAt(i);
        if (root != nullptr && root->name_ == rootName && !root->removalPending_) {
            return slash == std::string_view::npos ? root.get()
                                                   : root->FindChild(path.substr(slash + 1));
        }
    }
    return nullptr;
}

void Engine::AttachRoot(std::shared_ptr<SceneObject> object) {
    roots_.Append(std::move(object));
}

std::shared_ptr<SceneObject> Engine::DetachRoot(SceneObject& object) {
    return roots_.Take(object);
}

// ---- lifecycle

Engine::Batch::Batch(Engine& engine) : engine_(engine) {
    ++engine_.batchDepth_;
}

Engine::Batch::~Batch() {
    if (--engine_.batchDepth_ == 0) {
        engine_.SyncHeld();
    }
}

void Engine::HoldSync(SceneObject& object, std::uint8_t what) {
    if (object.heldSync_ == 0) {
        heldSyncs_.push_back(object.shared_from_this());
    }
    object.heldSync_ |= what;
}

// What a batch held back runs in hierarchy order, as a walk of the whole scene would run it;
// an object below a held subtree is synced with that subtree.
// Objects built top down are held in that order already, and are not sorted again.
void Engine::SyncHeld() {
    // Kept in memory here until every sync has run.
    const std::vector<std::shared_ptr<SceneObject>> owned = std::exchange(heldSyncs_, {});
    struct Held {
        std::size_t first, depth;  // its slots from the root down, in `places`
        SceneObject* object;
        bool subtree;
    };
    std::vector<std::size_t> places;
    std::vector<Held> held;
    held.reserve(owned.size());
    for (const auto& object : owned) {
        bool covered = false;
        for (const SceneObject* o = object->parent_; o != nullptr && !covered; o = o->parent_) {
            covered = (o->heldSync_ & kHeldSubtree) != 0;
        }
        if (!covered) {
            const std::size_t first = places.size();
            for (const SceneObject* o = object.get(); o != nullptr; o = o->parent_) {
                places.push_back(
                    (o->parent_ != nullptr ? o->parent_->ChildList() : roots_).PlaceOf(*o));
            }
            std::reverse(places.begin() + static_cast<std::ptrdiff_t>(first), places.end());
            held.push_back({first, places.size() - first, object.get(),
                            (object->heldSync_ & kHeldSubtree) != 0});
        }
    }
    for (const auto& object : owned) {
        object->heldSync_ = 0;
    }
    auto before = [&places](const Held& a, const Held& b) {
        const auto at = [&places](std::size_t i) {
            return places.begin() + static_cast<std::ptrdiff_t>(i);
        };
        return std::lexicographical_compare(at(a.first), at(a.first + a.depth), at(b.first),
                                            at(b.first + b.depth));
    };
    if (!std::is_sorted(held.begin(), held.end(), before)) {
        std::sort(held.begin(), held.end(), before);
    }
    for (const Held& h : held) {
        if (h.subtree) {
            SyncActivation(*h.object);
        } else {
            SyncObject(*h.object);
        }
    }
}

void Engine::SyncActivation(SceneObject& object) {
    if (batchDepth_ > 0) {
        HoldSync(object, kHeldSubtree);
        return;
    }
    SyncObject(object);
    object.ChildList().ForEach([this](SceneObject& child) { SyncActivation(child); });
}

// Brings the steps of one object's behaviours in line with its live state.
// Steps may change that state again; each behaviour re-reads it before each step.
void Engine::SyncObject(SceneObject& object) {
    if (batchDepth_ > 0) {
        HoldSync(object, kHeldOwn);
        return;
    }
    // The behaviours present now, on a stack that nested syncs share; they stay in memory
    // while their steps run (removals keep them to the next frame).
    const std::size_t base = syncStack_.size();
    for (const auto& b : object.behaviours_) {
        syncStack_.push_back(b.get());
    }
    const std::size_t end = syncStack_.size();
    for (std::size_t i = base; i < end; ++i) {
        Behaviour* b = syncStack_[i];
        if (b->removed_) {
            continue;
        }
        if (object.IsLive()) {
            if (!b->created_) {
                b->created_ = true;
                b->creation_ = ++createdCount_;
                behaviours_.Append(b);
                b->OnCreated();
            }
            if (!b->active_ && !b->removed_ && object.IsLive()) {
                b->active_ = true;
                if (!b->started_) {
                    if (b->startPlace_ == Behaviour::kNotWaiting) {
                        b->startPlace_ = static_cast<std::uint32_t>(pendingStarts_.size());
                        pendingStarts_.push_back(b);
                    }
                } else {
                    JoinSteps(*b);
                }
                b->OnActivated();
            }
        } else if (b->active_) {
            Deactivate(*b);
        }
    }
    syncStack_.resize(base);
}

void Engine::Deactivate(Behaviour& behaviour) {
    behaviour.active_ = false;
    if (behaviour.scheduled_ && !behaviour.ownedSequences_.empty()) {
        scheduler_.Stop(behaviour, 0);
    }
    behaviour.OnDeactivated();
}

void Engine::QueueRemoval(SceneObject& object) {
    if (object.removalPending_) {
        return;
    }
    object.removalPending_ = true;
    objectRemovals_.push_back(&object);
    object.ChildList().Scan([this](SceneObject& child) { QueueRemoval(child); });
}

void Engine::ProcessRemovals() {
    std::vector<Behaviour*> live;  // room for each subtree's walk
    {
        // The created list closes up once, after all of them, not again and again as a big
        // unload empties it.
        CreatedList::Hold hold(behaviours_);
        TakeRemovals(live);
    }
    behaviours_.Tidy();
    roots_.Tidy();
}

void Engine::TakeRemovals(std::vector<Behaviour*>& live) {
    // Removed steps may remove more; keep going until nothing is left.
    while (!objectRemovals_.empty() || !behaviourRemovals_.empty()) {
        for (const auto& weak : std::exchange(behaviourRemovals_, {})) {
            std::shared_ptr<Behaviour> b = weak.lock();
            if (b == nullptr || b->removed_) {
                continue;
            }
            RetireBehaviour(*b);
            std::erase(b->object_->behaviours_, b);
            b->gone_ = true;
            released_.push_back(std::move(b));
        }
        std::vector<SceneObject*> taken;
        taken.swap(objectRemovals_);
        for (std::size_t i = 0; i < taken.size(); ++i) {
            // A big unload walks objects that are no longer in the cache: each is fetched some
            // turns ahead, then the list of its behaviours, then its first one.
            if (i + 16 < taken.size()) {
                Fetch(taken[i + 16]);
            }
            if (i + 8 < taken.size() && !taken[i + 8]->behaviours_.empty()) {
                Fetch(taken[i + 8]->behaviours_.data());
            }
            if (i + 4 < taken.size() && !taken[i + 4]->behaviours_.empty()) {
                Fetch(taken[i + 4]->behaviours_.front().get());
            }
            SceneObject* object = taken[i];
            // Only the topmost removed object is detached; its subtree goes with it.
            SceneObject* parent = object->parent_;
            if (parent != nullptr && parent->removalPending_) {
                continue;
            }
            // The roots close up once, after the whole unload.
            std::shared_ptr<SceneObject> owned =
                parent != nullptr ? parent->children_->Take(*object) : roots_.TakeOut(*object);
            RemoveSubtree(*object, live);
            released_.push_back(std::move(owned));
        }
        // The list keeps its room, so that unloading a big scene again does not grow it anew.
        taken.clear();
        if (objectRemovals_.empty()) {
            objectRemovals_.swap(taken);
        }
    }
}

// Every behaviour below stops being live first, then gets its removed step. The
// subtree is no longer live from the start, so its steps cannot activate it again
// and what they add to it is never created; it is retired with the rest.
void Engine::RemoveSubtree(SceneObject& object, std::vector<Behaviour*>& live) {
    live.clear();
    MarkSubtree(object, SceneObject::Teardown::Running, live);
    // The subtree is walked again only when its steps added to it.
    std::uint64_t seen = teardownGrowth_;
    for (Behaviour* b : live) {
        if (b->active_) {
            Deactivate(*b);
        }
    }
    while (!live.empty()) {
        for (Behaviour* b : live) {
            if (!b->removed_) {
                RetireBehaviour(*b);
            }
        }
        live.clear();
        if (teardownGrowth_ != seen) {
            seen = teardownGrowth_;
            MarkSubtree(object, SceneObject::Teardown::Running, live);
        }
    }
    MarkSubtree(object, SceneObject::Teardown::Done, live);
}

// Marks every object of the subtree; while it is Running, also gathers the behaviours not
// yet retired, and once Done marks them gone.
void Engine::MarkSubtree(SceneObject& object, SceneObject::Teardown teardown,
                         std::vector<Behaviour*>& live) {
    object.teardown_ = teardown;
    for (const auto& b : object.behaviours_) {
        if (teardown == SceneObject::Teardown::Done) {
            b->gone_ = true;
        } else if (!b->removed_) {
            live.push_back(b.get());
        }
    }
    if (object.children_ != nullptr) {
        object.children_->Scan(
            [teardown, &live](SceneObject& child) { MarkSubtree(child, teardown, live); });
    }
}

void Engine::RetireBehaviour(Behaviour& behaviour) {
    if (behaviour.active_) {
        Deactivate(behaviour);
    }
    behaviour.removed_ = true;
    if (behaviour.startPlace_ != Behaviour::kNotWaiting) {
        pendingStarts_[behaviour.startPlace_] = nullptr;
        behaviour.startPlace_ = Behaviour::kNotWaiting;
    }
    // Most own no sequences or calls: the scheduler is asked only about those that do, and
    // the others' lists are not read.
    if (behaviour.scheduled_) {
        if (!behaviour.ownedSequences_.empty()) {
            scheduler_.Stop(behaviour, 0);
        }
        if (!behaviour.ownedCalls_.empty()) {
            scheduler_.Cancel(behaviour, 0);
        }
    }
    if (behaviour.created_) {
        behaviours_.Take(behaviour);
        for (StepList* steps : {&fixedSteps_, &frameSteps_, &lateSteps_}) {
            steps->Forget(behaviour);
        }
        behaviour.OnRemoved();
    }
}

// ---- scenes

void Engine::OpenScene(std::string_view name) {
    if (!scenes_.Contains(name)) {
        Log::Error("Scene \"" + std::string(name) + "\" is not registered; nothing was loaded");
        return;
    }
    if (inFrame_) {
        pendingScene_ = name;
    } else {
        DoLoadScene(std::string(name));
    }
}

void Engine::DoLoadScene(const std::string& name) {
    for (std::size_t i = 0; i < roots_.SlotCount(); ++i) {
        if (i + 16 < roots_.SlotCount() && roots_.SlotAt(i + 16) != nullptr) {
            Fetch(roots_.SlotAt(i + 16).get());  // as TakeRemovals does
        }
        if (SceneObject* root = roots_.SlotAt(i).get();
            root != nullptr && !root->keptAcrossLoads_) {
            QueueRemoval(*root);
        }
    }
    ProcessRemovals();
    activeScene_ = name;
    const SceneRegistry::Builder* builder = scenes_.Find(name);
    Batch batch(*this);
    (*builder)(*this);
}

// ---- frame loop

void Engine::TimeScale(float scale) {
    timeScale_ = scale > 0.0f ? std::min(scale, kMaxTimeScale) : 0.0f;
}

float Engine::StepSeconds() const {
    return static_cast<float>(inFixedStep_ ? kFixedStep : gameStep_);
}

void Engine::AddPhaseHook(FramePhase phase, std::function<void()> hook) {
    hooks_[static_cast<int>(phase)].push_back(std::move(hook));
}

void Engine::StepFrame(double realSeconds) {
    released_.clear();
    inFrame_ = true;
    ++frameCount_;
    realStep_ = std::isfinite(realSeconds) && realSeconds > 0.0 ? realSeconds : 0.0;
    realTime_ += realStep_;
    gameStep_ = std::min(realStep_, kMaxFrameStep) * timeScale_;
    gameTime_ += gameStep_;

    RunHooks(FramePhase::Input);
    RunHooks(FramePhase::Notifications);
    RunStarts();
    RunFixedSteps();
    frameSteps_.Run([](Behaviour& b) { b.OnFrameStep(); });
    RunHooks(FramePhase::FrameSteps);
    scheduler_.RunSequences();
    scheduler_.RunDelayedCalls();
    RunHooks(FramePhase::Sequences);
    RunHooks(FramePhase::Tweens);
    lateSteps_.Run([](Behaviour& b) { b.OnLateFrameStep(); });
    RunHooks(FramePhase::LateSteps);
    RunHooks(FramePhase::Draw);
    ProcessRemovals();
    inFrame_ = false;
    if (!pendingScene_.empty()) {
        DoLoadScene(std::exchange(pendingScene_, {}));
    }
    prefs_.Tick(realTime_);
}

// Starts that these starts bring about run after them, in the same pass.
void Engine::RunStarts() {
    for (std::size_t i = 0; i < pendingStarts_.size(); ++i) {
        Behaviour* b = std::exchange(pendingStarts_[i], nullptr);
        if (b == nullptr) {
            continue;
        }
        b->startPlace_ = Behaviour::kNotWaiting;
        if (b->active_ && !b->started_ && !b->removed_) {
            b->started_ = true;
            JoinSteps(*b);
            b->OnStarted();
        }
    }
    pendingStarts_.clear();
}

void Engine::RunFixedSteps() {
    fixedAccumulator_ += gameStep_;
    while (fixedAccumulator_ + kTimeEpsilon >= kFixedStep) {
        fixedAccumulator_ -= kFixedStep;
        inFixedStep_ = true;
        fixedSteps_.Run([](Behaviour& b) { b.OnFixedStep(); });
        RunHooks(FramePhase::FixedSteps);
        inFixedStep_ = false;
    }
}

// Behaviours created during a pass are not stepped until they have started, which
// happens before the next frame's fixed steps.
void Engine::JoinSteps(Behaviour& behaviour) {
    fixedSteps_.Join(behaviour);
    frameSteps_.Join(behaviour);
    lateSteps_.Join(behaviour);
}

// By index: a hook may create a module that registers hooks of its own, which run from the
// next time this phase comes round.
void Engine::RunHooks(FramePhase phase) {
    auto& hooks = hooks_[static_cast<int>(phase)];
    for (std::size_t i = 0, count = hooks.size(); i < count; ++i) {
        hooks[i]();
    }
}

// ---- application

// Behaviours created meanwhile hear it too.
template <class Step>
void Engine::ForEachCreated(Step step) {
    CreatedList::Hold hold(behaviours_);
    for (std::size_t i = 0; i < behaviours_.SlotCount(); ++i) {
        if (Behaviour* b = behaviours_.SlotAt(i); b != nullptr && !b->removed_) {
            step(*b);
        }
    }
}

void Engine::PauseApplication(bool paused) {
    ForEachCreated([paused](Behaviour& b) { b.OnApplicationPaused(paused); });
    if (paused) {
        prefs_.Save();
    }
}

void Engine::QuitApplication() {
    if (std::exchange(quit_, true)) {
        return;
    }
    ForEachCreated([](Behaviour& b) { b.OnQuit(); });
    prefs_.SaveBeforeQuit();
    device_.RequestQuit();
}

}  // namespace engine
