#pragma once

#include <optional>

#include "platform/engine/scene/SceneRegistry.h"
#include "scenes/Catalogue.h"

namespace scenes {

/// The scene the game opens with; it is never loaded by name afterwards.
inline constexpr const char* kStartScene = "Startup";

/// Registers the builder of every scene of the game. With `playerTrack`, free mode is played
/// on that track instead of the streets.
void RegisterScenes(engine::SceneRegistry& registry,
                    std::optional<LevelRecord> playerTrack = std::nullopt);

}  // namespace scenes
