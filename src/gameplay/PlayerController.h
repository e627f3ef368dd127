#pragma once

#include <cstdint>

#include "platform/engine/scene/Behaviour.h"

/// The player's car's health against traffic, and the finish line of level mode. Five
/// traffic collisions take the health from 5 down to 0; every one after that loses the
/// level. Outside free mode (0) and police mode (2) a "Finished" zone wins it.
class PlayerController : public engine::Behaviour {
  public:
    std::int32_t Health() const { return health; }

  protected:
    void OnStarted() override;
    void OnZoneEntered(const engine::Contact& contact) override;
    void OnCollisionBegin(const engine::Contact& contact) override;

  private:
    std::int32_t health = 5;
    /// The mode stored in the profile when the car started.
    std::int32_t mode = 0;
};
