#pragma once

#include "platform/engine/core/Math.h"
#include "platform/engine/scene/Behaviour.h"

/// Turns its object continuously about its own axes.
class RotateObject : public engine::Behaviour {
  public:
    /// Degrees per second of game time about the object's own x, y and z axes.
    engine::Vec3 rotationVector{};

  protected:
    void OnFrameStep() override;
};
