/*
 * Passes a behaviour's requests through its object to the engine and its scheduler, so object_,
 * null at construction, must be set first.
 */
#include "platform/engine/scene/Behaviour.h"

#include "platform/engine/scene/Engine.h"
#include "platform/engine/scene/SceneObject.h"

namespace engine {

Transform& Behaviour::GetTransform() const {
    return object_->GetTransform();
}

Engine& Behaviour::GetEngine() const {
    return object_->GetEngine();
}

// Each step has its own bit, so a type with neither fixed nor late steps ends up with 1 | 4 = 5.
void Behaviour::OnFixedStep() {
    missingSteps_ |= kFixedStep;
}

void Behaviour::OnFrameStep() {
    missingSteps_ |= kFrameStep;
}

void Behaviour::OnLateFrameStep() {
    missingSteps_ |= kLateStep;
}

SequenceId Behaviour::StartSequence(Sequence sequence) {
    return GetEngine().scheduler_.Start(*this, std::move(sequence));
}

void Behaviour::StopSequence(SequenceId id) {
    // The scheduler reads 0 as all of this behaviour's sequences, so the 0 that StartSequence
    // returns when inactive must not reach it.
    if (id != 0) {
        GetEngine().scheduler_.Stop(*this, id);
    }
}

void Behaviour::StopAllSequences() {
    GetEngine().scheduler_.Stop(*this, 0);
}

DelayedCallId Behaviour::CallAfter(double gameSeconds, std::function<void()> call) {
    return GetEngine().scheduler_.CallAfter(*this, gameSeconds, std::move(call));
}

void Behaviour::CancelDelayedCall(DelayedCallId id) {
    // Here too, 0 would cancel every call.
    if (id != 0) {
        GetEngine().scheduler_.Cancel(*this, id);
    }
}

void Behaviour::CancelAllDelayedCalls() {
    GetEngine().scheduler_.Cancel(*this, 0);
}

bool Behaviour::IsCallPending(DelayedCallId id) const {
    return id != 0 && GetEngine().scheduler_.IsPending(*this, id);
}

}  // namespace engine
