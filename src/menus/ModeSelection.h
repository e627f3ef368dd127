#pragma once

#include <cstdint>

#include "platform/engine/scene/Behaviour.h"

/// The mode buttons: free mode (0) and police mode (2) go through the loading scene to play,
/// level mode (1) opens the level grid through the scene-loading component.
class ModeSelection : public engine::Behaviour {
  public:
    /// Stores the mode and moves on; any other value does nothing.
    void SelectedMode(std::int32_t modeIndex);
};
