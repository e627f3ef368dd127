/*
 * Counts the racer through the gates in order and opens the finish after the last. Each gate
 * forwards its contacts to the sequence, which alone decides whether they count.
 */
#include "platform/world/Checkpoints.h"

#include "platform/engine/physics/Contact.h"

namespace world {

void CheckpointSequence::OnActivated() {
    // With no gates listed, the finish is open from the start.
    passed_ = 0;
    ArmFinish(checkpoints.empty());
}

void CheckpointSequence::Entered(const engine::SceneObject& gate, const std::string& tag) {
    // The size test must precede the indexing: after the last gate, passed_ equals the size.
    if (tag != racerTag || passed_ >= checkpoints.size() || checkpoints[passed_].Get() != &gate) {
        return;
    }
    if (++passed_ == checkpoints.size()) {
        ArmFinish(true);
    }
}

void CheckpointSequence::ArmFinish(bool armed) {
    if (!unset_.Missing(*this, static_cast<bool>(finish), "finish")) {
        finish->SetSwitchedOn(armed);
    }
}

void Checkpoint::OnZoneEntered(const engine::Contact& contact) {
    if (!unset_.Missing(*this, static_cast<bool>(sequence), "sequence")) {
        sequence->Entered(Object(), contact.otherTag);
    }
}

}  // namespace world
