#pragma once

#include "platform/engine/scene/Engine.h"

namespace scenes {

// The builders of the start-up, menu and loading scenes; each runs inside the engine's
// scene-load batch.

/// The start-up screen, which opens the main menu after 4 s.
void BuildStartupScene(engine::Engine& engine);
/// "MainMenu": the home screen with its settings pop-up and the reward panels.
void BuildMainMenuScene(engine::Engine& engine);
/// "CarSelection": the garage over the catalogue's cars, with their paint shops.
void BuildCarSelectionScene(engine::Engine& engine);
/// "ModeSelection": the three mode buttons, with the scene-loading component.
void BuildModeSelectionScene(engine::Engine& engine);
/// "LevelSelection": one button per level of the catalogue and the start button.
void BuildLevelSelectionScene(engine::Engine& engine);
/// "FakeLoading": the loading bar, the tips and the dots, then the stored scene.
void BuildFakeLoadingScene(engine::Engine& engine);

}  // namespace scenes
