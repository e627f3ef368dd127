#pragma once

#include "platform/engine/core/Engine.h"

namespace front {

/// Readies the draw list for a frame: the graphics quality the player chose in the settings
/// (high until chosen).
void ApplyDrawSettings(engine::Engine& engine);

}  // namespace front
