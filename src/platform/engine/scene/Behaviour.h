#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/scene/Sequence.h"

namespace engine {

class Engine;
class SceneObject;
class Transform;
struct Contact;
struct ContactDelivery;

/// A piece of game logic attached to a scene object. The engine runs its steps:
///   created    - the first time its object is live (an inactive object waits)
///   activated  - each time its object becomes live (right after created)
///   started    - once, before its first fixed or frame step, only while active
///   fixed step, frame step, late frame step - every fixed step / frame while active
///   deactivated - when its object stops being live (its sequences stop)
///   removed    - when it or its object is removed (only if it was created)
///   application paused / resumed, quit step - to every created behaviour
///   contact steps - collision begin and zone entered, while active
/// The fixed, frame and late frame steps are overridden like the others, at any access; a
/// type that has none of one kind is not called for it (their defaults are private).
/// Copying a scene object copies its behaviours through their copy constructors; the
/// engine's own bookkeeping is never copied.
class Behaviour : public std::enable_shared_from_this<Behaviour> {
  public:
    Behaviour() = default;
    Behaviour(const Behaviour&) noexcept : std::enable_shared_from_this<Behaviour>() {}
    Behaviour& operator=(const Behaviour&) = delete;
    virtual ~Behaviour() = default;

    SceneObject& Object() const { return *object_; }
    Transform& GetTransform() const;
    Engine& GetEngine() const;
    /// Created and its object live.
    bool IsActive() const { return active_; }
    bool IsStarted() const { return started_; }
    /// Its removal has run; handles read it as empty.
    bool IsGone() const { return gone_; }

    /// Starts a timed sequence owned by this behaviour; it runs at once to its first wait.
    /// Returns 0 when this behaviour is not active (the sequence is dropped).
    SequenceId StartSequence(Sequence sequence);
    void StopSequence(SequenceId id);
    void StopAllSequences();

    /// Runs `call` after `gameSeconds` of game time. Delayed calls survive deactivation
    /// and die with this behaviour.
    DelayedCallId CallAfter(double gameSeconds, std::function<void()> call);
    void CancelDelayedCall(DelayedCallId id);
    void CancelAllDelayedCalls();
    bool IsCallPending(DelayedCallId id) const;

  protected:
    virtual void OnCreated() {}
    virtual void OnActivated() {}
    virtual void OnStarted() {}
    virtual void OnDeactivated() {}
    virtual void OnRemoved() {}
    virtual void OnApplicationPaused(bool /*paused*/) {}
    virtual void OnQuit() {}
    /// Contact steps, delivered after the physics step that raised them: a collision began
    /// or another collider entered a trigger, in the driving world (x-z plane) or in a 2D one.
    virtual void OnCollisionBegin(const Contact& /*contact*/) {}
    virtual void OnZoneEntered(const Contact& /*contact*/) {}
    virtual void OnCollisionBegin2D(const Contact& /*contact*/) {}
    virtual void OnZoneEntered2D(const Contact& /*contact*/) {}

  private:
    friend class Engine;
    friend class SceneObject;
    friend class Scheduler;
    friend class StepList;
    friend struct ContactDelivery;

    // Fixed step, frame step, late frame step: override them at any access. These defaults
    // are reached only when a type has no step of its own (nobody else may call them), and
    // note so, and the engine stops calling that step on this behaviour.
    virtual void OnFixedStep();
    virtual void OnFrameStep();
    virtual void OnLateFrameStep();
    using Cloner = std::shared_ptr<Behaviour> (*)(const Behaviour&);

    static constexpr std::uint8_t kFixedStep = 1;
    static constexpr std::uint8_t kFrameStep = 2;
    static constexpr std::uint8_t kLateStep = 4;
    static constexpr std::uint32_t kNotWaiting = UINT32_MAX;

    // What the frame's passes read comes first, beside the vtable pointer.
    std::uint64_t creation_ = 0;  // order of creation, which is the order of steps
    bool created_ = false;
    bool active_ = false;
    bool started_ = false;
    bool removed_ = false;
    bool gone_ = false;
    std::uint8_t listedSteps_ = 0;            // the step lists it is in
    std::uint8_t missingSteps_ = 0;           // steps its type does not have
    bool scheduled_ = false;                  // owned sequences or calls once: read the lists
    std::uint32_t stepPlaces_[3] = {};        // in the engine's step lists
    std::uint32_t createdKey_ = 0;            // among the engine's created behaviours
    std::uint32_t startPlace_ = kNotWaiting;  // among the engine's starts to come
    SceneObject* object_ = nullptr;
    Cloner cloner_ = nullptr;
    std::vector<std::uint32_t> ownedSequences_;  // slots in the engine's scheduler
    std::vector<std::uint32_t> ownedCalls_;
};

}  // namespace engine
