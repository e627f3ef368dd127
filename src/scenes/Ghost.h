#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/Handle.h"
#include "platform/engine/scene/Behaviour.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/scene/Held.h"
#include "platform/input/InputActions.h"
#include "platform/vehicle/CarController.h"
#include "scenes/Catalogue.h"

namespace scenes {

/// A run kept as what the car was asked each physics step: the game is deterministic, so
/// driving those inputs again from the same start drives the same run.
using RecordedRun = std::vector<input::DrivingActions>;

/// The run as text for the stored preferences: exact values, runs of equal steps counted
/// once. Decoding text that is not such a run gives an empty run.
std::string EncodeRun(const RecordedRun& run);
RecordedRun DecodeRun(std::string_view text);

/// The stored key of the ghost of a level: the inputs of its best finished run.
std::string GhostKey(int level);
/// The stored switch of the ghost (1 shown, 0 not); shown when absent.
inline constexpr const char* kGhostShownKey = "ghost.shown";

/// On a player's car: records what the car is asked each physics step from the moment it
/// comes into play.
class GhostRecorder : public engine::Behaviour {
  public:
    const RecordedRun& Run() const { return run_; }

  protected:
    void OnActivated() override { run_.clear(); }
    void OnFixedStep() override;

  private:
    RecordedRun run_;
};

/// Replays a recorded run as a translucent car on its object, which carries a body that
/// meets only walls and a car's driving (added after this behaviour, so that each physics
/// step's inputs are in place before the car drives): each physics step feeds the car the
/// recorded step, and the object switches itself off when the run is over.
class GhostReplay : public engine::Behaviour {
  public:
    /// Puts the ghost at `start`, tuned as `car` is, to drive `run` from the next physics step.
    void Start(const engine::SceneObject& car, const engine::Transform& start, RecordedRun run);
    bool Replaying() const { return step_ < run_.size(); }

  protected:
    void OnFixedStep() override;

  private:
    RecordedRun run_;
    std::size_t step_ = 0;
    engine::HeldBehaviour<vehicle::CarController> driving_;
};

/// Makes `object` a ghost car of `size` (width, length): drawn translucent, with a body that
/// meets only walls, its car driving and its replay.
GhostReplay& BuildGhostCar(engine::SceneObject& object, engine::Vec2 size);

}  // namespace scenes
