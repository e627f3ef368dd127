#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/scene/Sequence.h"

namespace engine {

class Behaviour;
class Engine;

/// Waits end within this much of their target, so that sums of frame steps that land a hair
/// short of a whole number of seconds still end on the frame a player would expect.
inline constexpr double kTimeEpsilon = 1e-6;

/// The engine's timed sequences and delayed calls. Each waits in a queue ordered by when it
/// is due, then by when it was made; each is also listed on its owner, so that stopping or
/// cancelling costs what the owner has, and an id finds its entry without a search.
class Scheduler {
  public:
    explicit Scheduler(Engine& engine) : engine_(engine) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    /// Runs the sequence at once to its first wait; 0 when `owner` is not active.
    SequenceId Start(Behaviour& owner, Sequence sequence);
    /// Stops one sequence of `owner`, or all of them for id 0.
    void Stop(Behaviour& owner, SequenceId id);
    /// Resumes, in the order they were started, the sequences whose wait has ended.
    void RunSequences();

    DelayedCallId CallAfter(Behaviour& owner, double seconds, std::function<void()> call);
    /// Cancels one call of `owner`, or all of them for id 0.
    void Cancel(Behaviour& owner, DelayedCallId id);
    bool IsPending(const Behaviour& owner, DelayedCallId id) const;
    /// Runs the calls that are due, by due time and then in the order they were made; a call
    /// made while they run waits for the next frame even when it is already due.
    void RunDelayedCalls();

  private:
    /// An entry's place in a queue: when it is due, and what it points at. An entry whose
    /// generation no longer matches its slot's was stopped or cancelled: it is skipped.
    struct Due {
        double when;
        std::uint64_t order;
        std::uint32_t slot;
        std::uint32_t generation;
    };
    /// A min-queue of Due entries that drops the stale ones once they are half of it.
    class Queue {
      public:
        void Push(Due due);
        bool Empty() const { return entries_.empty(); }
        const Due& Top() const { return entries_.front(); }
        Due Pop();
        void MarkStale() { ++stale_; }
        void ForgetStale() { stale_ -= stale_ > 0 ? 1 : 0; }
        template <class IsLive>
        void Purge(IsLive isLive);

      private:
        std::vector<Due> entries_;
        std::size_t stale_ = 0;
    };
    struct SequenceEntry {
        Behaviour* owner = nullptr;  // nullptr: the slot is free
        Sequence::Handle handle;
        std::uint64_t order = 0;
        std::uint32_t generation = 1;
        std::uint32_t ownerIndex = 0;
        Sequence::WaitKind wait = Sequence::WaitKind::None;
        bool running = false;
        bool stopped = false;
    };
    struct CallEntry {
        Behaviour* owner = nullptr;
        std::function<void()> call;
        std::uint32_t generation = 1;
        std::uint32_t ownerIndex = 0;
    };

    static std::uint64_t IdOf(std::uint32_t slot, std::uint32_t generation);
    void Resume(std::uint32_t slot);
    void Wait(std::uint32_t slot);
    Queue& QueueOf(Sequence::WaitKind wait);
    void StopEntry(std::uint32_t slot);
    void ReleaseSequence(std::uint32_t slot);
    void ReleaseCall(std::uint32_t slot);
    const SequenceEntry* FindSequence(const Behaviour& owner, SequenceId id) const;
    const CallEntry* FindCall(const Behaviour& owner, DelayedCallId id) const;

    Engine& engine_;
    std::vector<SequenceEntry> sequences_;
    std::vector<std::uint32_t> freeSequences_;
    Queue frameWaits_, gameWaits_, realWaits_;
    std::vector<CallEntry> calls_;
    std::vector<std::uint32_t> freeCalls_;
    Queue callQueue_;
    std::uint64_t nextOrder_ = 1;
};

}  // namespace engine
