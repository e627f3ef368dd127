/*
 * Runs the timed sequences and delayed calls of behaviours. Each occupies a reusable slot, and a
 * heap record names that slot with its generation and due time. Releasing a slot raises the
 * generation, so ids and records left behind stop matching and are dropped when popped or purged.
 * A sequence runs inside Start up to its first wait, is queued by Wait, and is resumed by
 * RunSequences until it is done or stopped. Each owner lists its slots, so stopping everything it
 * has needs no search.
 */
#include "platform/engine/scene/Scheduler.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/engine/scene/Engine.h"
#include "platform/engine/storage/Log.h"

namespace engine {

namespace {

// The earlier entry comes first; of two due at once, the one made first.
bool Later(const auto& a, const auto& b) {
    // The standard heap functions keep the largest entry in front, so ordering by "later" puts the
    // earliest there.
    return a.when != b.when ? a.when > b.when : a.order > b.order;
}

// Takes `slot` out of its owner's list in O(1); the last one fills its place.
template <class Entries>
void Unlist(std::vector<std::uint32_t>& owned, Entries& entries, std::uint32_t slot) {
    // With slots 4, 7, 9 owned, taking out 4 moves 9 to index 0 and corrects its ownerIndex,
    // leaving 9, 7. For the last slot the move is onto itself.
    std::uint32_t index = entries[slot].ownerIndex;
    owned[index] = owned.back();
    entries[owned[index]].ownerIndex = index;
    owned.pop_back();
}

// A slot for a new entry: a free one, or a new one at the end.
template <class Entries>
std::uint32_t Claim(Entries& entries, std::vector<std::uint32_t>& free) {
    if (free.empty()) {
        // Growing may move every entry, so callers take their reference only after claiming.
        entries.emplace_back();
        return static_cast<std::uint32_t>(entries.size() - 1);
    }
    std::uint32_t slot = free.back();
    free.pop_back();
    return slot;
}

}  // namespace

// ---- queue

void Scheduler::Queue::Push(Due due) {
    entries_.push_back(due);
    std::push_heap(entries_.begin(), entries_.end(), Later<Due, Due>);
}

Scheduler::Due Scheduler::Queue::Pop() {
    std::pop_heap(entries_.begin(), entries_.end(), Later<Due, Due>);
    Due due = entries_.back();
    entries_.pop_back();
    return due;
}

template <class IsLive>
void Scheduler::Queue::Purge(IsLive isLive) {
    // Rebuilding waits until more than half the records count as stale: of 10, 5 stale ones stay
    // and 6 trigger it.
    if (stale_ * 2 <= entries_.size()) {
        return;
    }
    std::erase_if(entries_, [&](const Due& due) { return !isLive(due); });
    std::make_heap(entries_.begin(), entries_.end(), Later<Due, Due>);
    stale_ = 0;
}

// ---- ids

Scheduler::~Scheduler() {
    for (SequenceEntry& entry : sequences_) {
        // Released entries hold an empty handle, so only unfinished sequences are destroyed here.
        if (entry.handle) {
            entry.handle.destroy();
        }
    }
}

// The slot in the low half, its generation (never 0) in the high half: an id of a slot that
// has been used again reads as none.
std::uint64_t Scheduler::IdOf(std::uint32_t slot, std::uint32_t generation) {
    // Slot 3 in generation 2 gives 2 * 2^32 + 3 = 8589934595.
    return static_cast<std::uint64_t>(generation) << 32 | slot;
}

const Scheduler::SequenceEntry* Scheduler::FindSequence(const Behaviour& owner,
                                                        SequenceId id) const {
    // The cast keeps the low 32 bits, which are the slot.
    auto slot = static_cast<std::uint32_t>(id);
    if (slot >= sequences_.size()) {
        return nullptr;
    }
    const SequenceEntry& entry = sequences_[slot];
    // The owner must match too, so a behaviour cannot reach another's sequence by its id.
    return entry.owner == &owner && IdOf(slot, entry.generation) == id ? &entry : nullptr;
}

const Scheduler::CallEntry* Scheduler::FindCall(const Behaviour& owner, DelayedCallId id) const {
    auto slot = static_cast<std::uint32_t>(id);
    if (slot >= calls_.size()) {
        return nullptr;
    }
    const CallEntry& entry = calls_[slot];
    return entry.owner == &owner && IdOf(slot, entry.generation) == id ? &entry : nullptr;
}

// ---- timed sequences

SequenceId Scheduler::Start(Behaviour& owner, Sequence sequence) {
    if (!owner.active_ || owner.removed_) {
        Log::Warning("A timed sequence cannot start on \"" + owner.Object().Path() +
                     "\": it is not active");
        return 0;
    }
    Sequence::Handle handle = sequence.Release();
    handle.promise().engine = &engine_;
    std::uint32_t slot = Claim(sequences_, freeSequences_);
    SequenceEntry& entry = sequences_[slot];
    entry.owner = &owner;
    entry.handle = handle;
    entry.order = nextOrder_++;
    entry.ownerIndex = static_cast<std::uint32_t>(owner.ownedSequences_.size());
    owner.ownedSequences_.push_back(slot);
    owner.scheduled_ = true;
    // Taken before the first run, which may finish the sequence and raise its generation, or start
    // others and leave `entry` dangling.
    SequenceId id = IdOf(slot, entry.generation);
    Resume(slot);
    return id;
}

void Scheduler::Resume(std::uint32_t slot) {
    sequences_[slot].running = true;
    sequences_[slot].handle.resume();
    SequenceEntry& entry = sequences_[slot];  // the vector may have grown meanwhile
    entry.running = false;
    if (entry.handle.done() || entry.stopped) {
        ReleaseSequence(slot);
    } else {
        Wait(slot);
    }
}

Scheduler::Queue& Scheduler::QueueOf(Sequence::WaitKind wait) {
    switch (wait) {
        case Sequence::WaitKind::GameTime:
            return gameWaits_;
        case Sequence::WaitKind::RealTime:
            return realWaits_;
        case Sequence::WaitKind::Frame:
        case Sequence::WaitKind::None:
            break;
    }
    return frameWaits_;
}

void Scheduler::Wait(std::uint32_t slot) {
    SequenceEntry& entry = sequences_[slot];
    const Sequence::promise_type& promise = entry.handle.promise();
    // Remembered so that StopEntry counts the stale record in the queue that holds it.
    entry.wait = promise.wait;
    // A frame wait stores the frame it must get past: with afterFrame 10 it resumes in frame 11.
    double when = promise.wait == Sequence::WaitKind::Frame
                      ? static_cast<double>(promise.afterFrame)
                      : promise.until;
    QueueOf(entry.wait).Push({when, entry.order, slot, entry.generation});
}

void Scheduler::Stop(Behaviour& owner, SequenceId id) {
    // An id of 0 means all of the owner's sequences; an outdated id matches nothing and stops
    // nothing.
    if (id != 0) {
        if (const SequenceEntry* entry = FindSequence(owner, id); entry != nullptr) {
            StopEntry(static_cast<std::uint32_t>(id));
        }
        return;
    }
    // A copy: destroying a sequence may run code of its own.
    for (std::uint32_t slot : std::vector<std::uint32_t>(owner.ownedSequences_)) {
        StopEntry(slot);
    }
}

// A sequence that is running right now is destroyed once it suspends.
void Scheduler::StopEntry(std::uint32_t slot) {
    SequenceEntry& entry = sequences_[slot];
    // Stop's copied list may name a slot that destroying an earlier sequence has already freed.
    if (entry.stopped || entry.owner == nullptr) {
        return;
    }
    entry.stopped = true;
    if (!entry.running) {
        // Only a waiting sequence has a record in a queue; a running one had its record popped or
        // was never queued.
        QueueOf(entry.wait).MarkStale();
        ReleaseSequence(slot);
    }
}

void Scheduler::ReleaseSequence(std::uint32_t slot) {
    SequenceEntry& entry = sequences_[slot];
    // The handle is moved out and destroyed last: destructors in the sequence may call back into
    // the scheduler, and by then the slot is fully released and `entry` is no longer used.
    Sequence::Handle handle = std::exchange(entry.handle, {});
    Unlist(entry.owner->ownedSequences_, sequences_, slot);
    entry.owner = nullptr;
    entry.stopped = false;
    entry.wait = Sequence::WaitKind::None;
    ++entry.generation;
    freeSequences_.push_back(slot);
    handle.destroy();
}

void Scheduler::RunSequences() {
    const std::int64_t frame = engine_.FrameCount();
    // Summed frame steps can fall a hair short of the due time; the allowance lets such a wait end
    // now instead of a frame later.
    const double gameTime = engine_.GameTime() + kTimeEpsilon;
    const double realTime = engine_.RealTime() + kTimeEpsilon;
    // All due records are gathered before any sequence resumes, so one that waits again, even for
    // no time, runs once per pass.
    std::vector<Due> due;
    auto take = [&](Queue& queue, auto ended) {
        while (!queue.Empty() && ended(queue.Top().when)) {
            Due next = queue.Pop();
            if (sequences_[next.slot].generation == next.generation) {
                due.push_back(next);
            } else {
                queue.ForgetStale();
            }
        }
    };
    take(frameWaits_, [&](double after) { return static_cast<double>(frame) > after; });
    take(gameWaits_, [&](double until) { return gameTime >= until; });
    take(realWaits_, [&](double until) { return realTime >= until; });
    // The order number is given at Start and kept through every wait, so sequences from the three
    // queues resume in the order they were started, not by due time.
    std::sort(due.begin(), due.end(), [](const Due& a, const Due& b) { return a.order < b.order; });
    for (const Due& next : due) {
        // An earlier one may have stopped this one.
        if (sequences_[next.slot].generation == next.generation) {
            Resume(next.slot);
        }
    }
    auto isLive = [this](const Due& d) { return sequences_[d.slot].generation == d.generation; };
    frameWaits_.Purge(isLive);
    gameWaits_.Purge(isLive);
    realWaits_.Purge(isLive);
}

// ---- delayed calls

DelayedCallId Scheduler::CallAfter(Behaviour& owner, double seconds, std::function<void()> call) {
    // An inactive owner is accepted here, unlike in Start.
    if (owner.removed_) {
        // Not 0, because Cancel would take 0 as all of the owner's calls.
        return IdOf(UINT32_MAX, 0);  // never pending
    }
    std::uint32_t slot = Claim(calls_, freeCalls_);
    CallEntry& entry = calls_[slot];
    entry.owner = &owner;
    entry.call = std::move(call);
    entry.ownerIndex = static_cast<std::uint32_t>(owner.ownedCalls_.size());
    owner.ownedCalls_.push_back(slot);
    owner.scheduled_ = true;
    // Due in game time, so the call does not come closer while the time scale is 0.
    callQueue_.Push({engine_.GameTime() + seconds, nextOrder_++, slot, entry.generation});
    return IdOf(slot, entry.generation);
}

void Scheduler::Cancel(Behaviour& owner, DelayedCallId id) {
    if (id != 0) {
        if (FindCall(owner, id) != nullptr) {
            callQueue_.MarkStale();
            ReleaseCall(static_cast<std::uint32_t>(id));
        }
        return;
    }
    // The list is read afresh each round because ReleaseCall shortens it.
    while (!owner.ownedCalls_.empty()) {
        callQueue_.MarkStale();
        ReleaseCall(owner.ownedCalls_.back());
    }
}

bool Scheduler::IsPending(const Behaviour& owner, DelayedCallId id) const {
    return FindCall(owner, id) != nullptr;
}

void Scheduler::ReleaseCall(std::uint32_t slot) {
    CallEntry& entry = calls_[slot];
    Unlist(entry.owner->ownedCalls_, calls_, slot);
    entry.owner = nullptr;
    entry.call = nullptr;
    ++entry.generation;
    freeCalls_.push_back(slot);
}

void Scheduler::RunDelayedCalls() {
    const double now = engine_.GameTime() + kTimeEpsilon;
    // Calls made during this pass get order numbers from here up. If this is 40, a call that
    // schedules itself again with no delay gets at least 40 and is set aside; without that the
    // loop would never end.
    const std::uint64_t madeBefore = nextOrder_;
    std::vector<Due> madeMeanwhile;  // due already, but they wait for the next frame
    while (!callQueue_.Empty() && now >= callQueue_.Top().when) {
        Due next = callQueue_.Pop();
        if (calls_[next.slot].generation != next.generation) {
            callQueue_.ForgetStale();  // cancelled, perhaps by an earlier call
        } else if (next.order >= madeBefore) {
            madeMeanwhile.push_back(next);
        } else {
            // Moved out and its slot released before it runs, so the call may schedule or cancel
            // others freely, and its own id is no longer pending.
            std::function<void()> call = std::move(calls_[next.slot].call);
            ReleaseCall(next.slot);
            call();
        }
    }
    for (const Due& due : madeMeanwhile) {
        // Due time and order are unchanged, so each keeps its place. One cancelled meanwhile goes
        // back as well, already counted stale, and is dropped later.
        callQueue_.Push(due);
    }
    callQueue_.Purge([this](const Due& d) { return calls_[d.slot].generation == d.generation; });
}

}  // namespace engine
