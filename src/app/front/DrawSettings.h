#pragma once

#include "app/front/PointerInput.h"
#include "platform/engine/core/Engine.h"

namespace front {

/// Readies the draw list for a frame: the graphics quality the player chose in the settings
/// (high until chosen), where the pointer hovers and whether one is down.
void ApplyDrawSettings(engine::Engine& engine, const PointerInput& pointers);

}  // namespace front
