#pragma once

#include "platform/engine/scene/Engine.h"
#include "scenes/Catalogue.h"

namespace scenes {

/// Builds the scene "GamePlay": the objects of all three modes, inactive until the gameplay
/// manager switches on those of the stored mode, level and car, with the camera, the traffic
/// and the gameplay screen's canvas. Runs inside the engine's scene-load batch. Free mode
/// drives `playerTrack` when there is one, the streets otherwise.
void BuildGamePlayScene(engine::Engine& engine, const LevelRecord* playerTrack = nullptr);

}  // namespace scenes
