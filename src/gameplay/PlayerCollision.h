#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/core/Behaviour.h"

/// Turns collisions of the player's car with objects of the listed tags into crashes of
/// the drift meter: one crash per matching entry, so a tag listed twice crashes twice.
class PlayerCollision : public engine::Behaviour {
  public:
    /// Run before each crash, when set.
    std::function<void()> OnCollisionEnterEvent;
    std::vector<std::string> tags;

  protected:
    void OnCollisionBegin(const engine::Contact& contact) override;
};
