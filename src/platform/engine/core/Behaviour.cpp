/*
 * Forwards a behaviour's sequences and delayed calls to the engine, naming the behaviour as their
 * owner. The engine is reached through object_, so that must be set before any of these methods is
 * called. The engine's stop and cancel calls take id 0 to mean all of the owner's entries.
 */
#include "platform/engine/core/Behaviour.h"

#include "platform/engine/core/Engine.h"
#include "platform/engine/core/SceneObject.h"

namespace engine {

Transform& Behaviour::GetTransform() const {
    return object_->GetTransform();
}

Engine& Behaviour::GetEngine() const {
    return object_->GetEngine();
}

SequenceId Behaviour::StartSequence(Sequence sequence) {
    return GetEngine().StartSequence(*this, std::move(sequence));
}

// An id of 0 is dropped here, as passing it on would stop every sequence of this behaviour.
void Behaviour::StopSequence(SequenceId id) {
    if (id != 0) {
        GetEngine().StopSequences(*this, id);
    }
}

void Behaviour::StopAllSequences() {
    GetEngine().StopSequences(*this, 0);
}

DelayedCallId Behaviour::CallAfter(double gameSeconds, std::function<void()> call) {
    return GetEngine().CallAfter(*this, gameSeconds, std::move(call));
}

void Behaviour::CancelDelayedCall(DelayedCallId id) {
    if (id != 0) {
        GetEngine().CancelDelayedCalls(*this, id);
    }
}

void Behaviour::CancelAllDelayedCalls() {
    GetEngine().CancelDelayedCalls(*this, 0);
}

bool Behaviour::IsCallPending(DelayedCallId id) const {
    return id != 0 && GetEngine().IsCallPending(*this, id);
}

}  // namespace engine
