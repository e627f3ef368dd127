#pragma once

#include "platform/engine/core/SceneRegistry.h"

namespace scenes {

/// The scene the game opens with; it is never loaded by name afterwards.
inline constexpr const char* kStartScene = "Startup";

/// Registers the builder of every scene of the game.
void RegisterScenes(engine::SceneRegistry& registry);

}  // namespace scenes
