#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/engine/core/Handle.h"
#include "platform/engine/scene/Behaviour.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/world/UnsetReport.h"

namespace world {

/// The gates of a lap, to be passed in order. The finish zone stays switched off until the
/// racer has passed every gate in order, so reversing over the line wins nothing; a gate
/// passed out of turn counts for nothing. Each activation starts the lap afresh.
class CheckpointSequence : public engine::Behaviour {
  public:
    /// Trigger zones across the track, in driving order; each carries a Checkpoint.
    std::vector<engine::Handle<engine::SceneObject>> checkpoints;
    /// The zone that ends the lap.
    engine::Handle<engine::SceneObject> finish;
    /// Tag of the car whose passes count.
    std::string racerTag = "Player";

    /// Gates passed in order so far.
    std::size_t Passed() const { return passed_; }
    /// A collider tagged `tag` entered `gate`.
    void Entered(const engine::SceneObject& gate, const std::string& tag);

  protected:
    void OnActivated() override;

  private:
    void ArmFinish(bool armed);

    std::size_t passed_ = 0;
    UnsetReport unset_;
};

/// A gate of a lap: reports who enters it to its sequence.
class Checkpoint : public engine::Behaviour {
  public:
    engine::Handle<CheckpointSequence> sequence;

  protected:
    void OnZoneEntered(const engine::Contact& contact) override;

  private:
    UnsetReport unset_;
};

}  // namespace world
