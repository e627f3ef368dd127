#pragma once

#include <cstdint>

#include "platform/engine/scene/Behaviour.h"

/// Puts its object's renderer at a drawing order when the object starts.
class SetSortOrder : public engine::Behaviour {
  public:
    std::int32_t layerID = 8;

  protected:
    void OnStarted() override;
};
