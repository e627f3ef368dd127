#pragma once

#include <optional>

#include "platform/engine/physics/RigidBody.h"
#include "platform/engine/scene/Behaviour.h"
#include "platform/engine/scene/Held.h"
#include "platform/vehicle/CarController.h"

/// The sound of the player's car, set on the engine's audio each frame: the engine note from
/// its speed and the throttle asked, tyre squeal while it slides sideways, and a crash (heard,
/// and felt on the pads) when it loses speed at once. While play is stopped (paused, an
/// objective shown) the engine idles; without an active car it is silent.
class PlayerCarSound : public engine::Behaviour {
  protected:
    void OnFrameStep() override;
    void OnDeactivated() override;

  private:
    engine::HeldBehaviour<engine::RigidBody> body_;
    engine::HeldBehaviour<vehicle::CarController> car_;
    // The car's speed the frame before, while it drives.
    std::optional<float> lastSpeed_;
};
