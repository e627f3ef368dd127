#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/engine/core/SlotList.h"
#include "platform/engine/device/Device.h"
#include "platform/engine/device/Random.h"
#include "platform/engine/scene/Behaviour.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/SceneRegistry.h"
#include "platform/engine/scene/Scheduler.h"
#include "platform/engine/scene/Sequence.h"
#include "platform/engine/scene/StepList.h"
#include "platform/engine/storage/Preferences.h"
#include "platform/engine/timing/WallClock.h"

namespace engine {

struct EngineSettings {
    /// Where the stored preferences live; empty keeps them in memory only.
    std::filesystem::path preferencesFile;
    std::uint32_t randomSeed = 12345u;
    /// Opens the preferences file for reading (::open when empty); tests make reads fail.
    preferences_file::OpenFunction openPreferences = {};
};

/// An engine facility with state of its own (tweens, physics, audio). Created on first use
/// by Engine::Module<T>(), which passes the engine to its constructor; it lives as long as
/// the engine and is destroyed after every scene object is gone.
class EngineModule {
  public:
    virtual ~EngineModule() = default;
};

/// The phases of one frame, in the order they run. Each runs the engine's own work of the
/// phase, then the hooks registered with it (AddPhaseHook) in the order they were registered,
/// so a module's place in the frame is the phase it names, never the moment it was first used.
enum class FramePhase {
    Input,          ///< the player's events and the bot's actions are read
    Notifications,  ///< the ad networks hand over their notifications and posted actions
    FixedSteps,     ///< starts, then each fixed step's behaviours followed by its hooks (physics)
    FrameSteps,     ///< the behaviours' frame steps
    Sequences,      ///< timed sequences whose wait has ended, then delayed calls that are due
    Tweens,         ///< tweens
    LateSteps,      ///< the behaviours' late frame steps
    Draw,           ///< drawing, then the end of the frame's input
};
inline constexpr int kFramePhaseCount = static_cast<int>(FramePhase::Draw) + 1;

/// The world of scene objects and the frame loop that runs their behaviours.
///
/// One frame, StepFrame(real seconds), runs the phases of FramePhase in order: Input;
///   Notifications; starts of behaviours that became active, then fixed steps of 0.02 s of
///   game time (none while the time scale is 0), each followed by the FixedSteps hooks; frame
///   steps; timed sequences whose wait has ended and delayed calls that are due; Tweens; late
///   frame steps; Draw. Then removals, a requested scene load and the preferences'
///   write-behind.
/// The frame's game-time step is the real step, capped at 1/3 s, times the time scale.
///
/// Only one engine exists at a time; game code that is not a behaviour reaches it through
/// Engine::Current().
class Engine {
  public:
    static constexpr double kFixedStep = 0.02;
    static constexpr double kMaxFrameStep = 1.0 / 3.0;
    /// A faster time scale would ask for thousands of fixed steps in a single frame.
    static constexpr float kMaxTimeScale = 100.0f;

    explicit Engine(EngineSettings settings = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    // ---- objects
    /// A new empty object, a root of the scene when `parent` is null.
    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    /// A copy of `original` with its children and behaviours (copied with their settings).
    SceneObject& Copy(const SceneObject& original, SceneObject* parent = nullptr);
    /// Removes one behaviour at the end of the frame.
    void RemoveBehaviour(Behaviour& behaviour);
    const std::vector<std::shared_ptr<SceneObject>>& Roots() const { return roots_.Items(); }
    /// The object at a path of names from a root ("Canvas/pnlLevelComplete/btnNext"),
    /// active or not, not pending removal; nullptr when there is none.
    SceneObject* FindObject(std::string_view path) const;
    /// The first live behaviour of type T (or derived from it) on an active object.
    template <class T>
    T* FindFirst() const {
        CreatedList::Hold hold(behaviours_);
        for (std::size_t i = 0; i < behaviours_.SlotCount(); ++i) {
            Behaviour* b = behaviours_.SlotAt(i);
            if (b != nullptr && b->active_ && !b->removed_ && !b->object_->IsRemovalPending()) {
                if (auto* t = dynamic_cast<T*>(b)) {
                    return t;
                }
            }
        }
        return nullptr;
    }

    /// Holds back the created and activated steps of everything built while it lives; they
    /// run, in hierarchy order, when the last batch ends. Scene builders run inside one.
    class Batch {
      public:
        explicit Batch(Engine& engine);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

      private:
        Engine& engine_;
    };

    // ---- scenes
    SceneRegistry& Scenes() { return scenes_; }
    /// Loads a registered scene: at the end of the frame when asked during one, otherwise at
    /// once. Every root not kept across loads is deactivated and removed, then the new scene
    /// is built. An unknown name writes an error line and changes nothing.
    void OpenScene(std::string_view name);
    const std::string& ActiveSceneName() const { return activeScene_; }

    // ---- frame loop and time
    /// One frame of `realSeconds` of real time; a negative or non-finite length counts as 0.
    void StepFrame(double realSeconds);
    /// Runs `hook` in `phase` of every frame from now on, after the hooks already there.
    void AddPhaseHook(FramePhase phase, std::function<void()> hook);
    float TimeScale() const { return timeScale_; }
    /// Kept within 0 to kMaxTimeScale; not-a-number counts as 0.
    void TimeScale(float scale);
    /// Game-time length of this step: the fixed step inside fixed steps, else the frame's.
    float StepSeconds() const;
    float RealStepLength() const { return static_cast<float>(realStep_); }
    double GameTime() const { return gameTime_; }
    double RealTime() const { return realTime_; }
    std::int64_t FrameCount() const { return frameCount_; }
    bool InFrame() const { return inFrame_; }

    // ---- application
    void PauseApplication(bool paused);
    /// Runs every behaviour's quit step, saves the preferences (waiting, bounded, for the
    /// disk) and asks the runner to stop; only the first call does anything.
    void QuitApplication();

    // ---- facilities
    /// The engine's module of type T, created on first use.
    template <class T>
    T& Module() {
        static_assert(std::is_base_of_v<EngineModule, T>);
        auto& slot = modules_[std::type_index(typeid(T))];
        if (slot == nullptr) {
            slot = std::make_unique<T>(*this);
        }
        return static_cast<T&>(*slot);
    }
    Preferences& Prefs() { return prefs_; }
    Device& GetDevice() { return device_; }
    Random& GetRandom() { return random_; }
    const WallClock& Clock() const { return *clock_; }
    void SetClock(std::unique_ptr<WallClock> clock) { clock_ = std::move(clock); }

  private:
    friend class Behaviour;
    friend class SceneObject;

    using CreatedList = SlotList<Behaviour*, Behaviour, &Behaviour::createdKey_>;

    void AttachRoot(std::shared_ptr<SceneObject> object);
    std::shared_ptr<SceneObject> DetachRoot(SceneObject& object);
    // What a batch held back of an object's sync: its own behaviours, or its whole subtree.
    static constexpr std::uint8_t kHeldOwn = 1;
    static constexpr std::uint8_t kHeldSubtree = 2;

    void SyncActivation(SceneObject& object);  // the object and its subtree
    void SyncObject(SceneObject& object);      // the object's own behaviours
    void HoldSync(SceneObject& object, std::uint8_t what);
    void SyncHeld();
    void Deactivate(Behaviour& behaviour);
    void QueueRemoval(SceneObject& object);
    void RunStarts();
    void RunFixedSteps();
    template <class Step>
    void ForEachCreated(Step step);
    void RunHooks(FramePhase phase);
    void ProcessRemovals();
    void TakeRemovals(std::vector<Behaviour*>& live);
    void RemoveSubtree(SceneObject& object, std::vector<Behaviour*>& live);
    static void MarkSubtree(SceneObject& object, SceneObject::Teardown teardown,
                            std::vector<Behaviour*>& live);
    void RetireBehaviour(Behaviour& behaviour);
    void JoinSteps(Behaviour& behaviour);
    void DoLoadScene(const std::string& name);
    SceneObject& CopyTree(const SceneObject& original, SceneObject* parent);

    Preferences prefs_;
    Device device_;
    Random random_;
    std::unique_ptr<WallClock> clock_;
    SceneRegistry scenes_;
    std::string activeScene_;
    std::string pendingScene_;

    std::unordered_map<std::type_index, std::unique_ptr<EngineModule>> modules_;
    SceneObject::Siblings roots_;
    CreatedList behaviours_;  // created, in order of creation
    std::uint64_t createdCount_ = 0;
    StepList fixedSteps_{Behaviour::kFixedStep, 0};
    StepList frameSteps_{Behaviour::kFrameStep, 1};
    StepList lateSteps_{Behaviour::kLateStep, 2};
    // Activated, not yet started; a removal empties its slot, so none here is gone.
    std::vector<Behaviour*> pendingStarts_;
    // An object waiting here stays owned by its parent or the roots until its removal takes
    // it out: nothing else lets go of it, and it is never queued again.
    std::vector<SceneObject*> objectRemovals_;
    std::vector<std::weak_ptr<Behaviour>> behaviourRemovals_;
    // What removals took out, kept in memory until the next frame begins: a scene load asked
    // for between frames (a click) removes the very object whose code is still running.
    std::vector<std::shared_ptr<const void>> released_;
    int batchDepth_ = 0;
    // Counts what steps add to subtrees while their removal runs (children, behaviours).
    std::uint64_t teardownGrowth_ = 0;
    std::vector<Behaviour*> syncStack_;
    std::vector<std::shared_ptr<SceneObject>> heldSyncs_;  // by the batches now open

    Scheduler scheduler_{*this};
    // A deque, so that a hook registered while its phase runs leaves the running ones in place.
    std::deque<std::function<void()>> hooks_[kFramePhaseCount];

    float timeScale_ = 1.0f;
    double gameStep_ = 0.0;
    double realStep_ = 0.0;
    double gameTime_ = 0.0;
    double realTime_ = 0.0;
    double fixedAccumulator_ = 0.0;
    bool inFixedStep_ = false;
    bool inFrame_ = false;
    bool quit_ = false;
    std::int64_t frameCount_ = 0;
};

}  // namespace engine
