#pragma once

#include "platform/engine/scene/Behaviour.h"

/// A guide arrow that hides itself for the rest of the run once the player drives
/// through its trigger.
class ArrowOff : public engine::Behaviour {
  protected:
    void OnZoneEntered(const engine::Contact& contact) override;
};
