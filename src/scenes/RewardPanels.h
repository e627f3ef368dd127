#pragma once

#include "platform/engine/core/Engine.h"
#include "platform/engine/core/SceneObject.h"

namespace scenes {

/// Fills the main menu's daily reward panel (an inactive, empty child of the menu canvas,
/// built after the main menu panel).
void BuildDailyRewardPanel(engine::Engine& engine, engine::SceneObject& panel);
/// Fills the main menu's prize wheel panel (an inactive, empty child of the menu canvas,
/// built after the main menu panel).
void BuildFortuneWheelPanel(engine::Engine& engine, engine::SceneObject& panel);

}  // namespace scenes
