#pragma once

#include <functional>

#include "platform/engine/scene/Engine.h"
#include "platform/engine/scene/SceneObject.h"

namespace scenes {

/// Fills the main menu's (inactive) "DailyReward" panel: the calendar on the panel itself,
/// seven day cards with their claim buttons, covers and captions, the countdown, the prize
/// pop-up with Collect and Multiply, and a close button. The close button runs `onClose`
/// (the main menu's closing of the panel) or, without one, the calendar's own back. The
/// calendar's mainMenuButtons is the main menu's to set.
void BuildDailyRewardPanel(engine::Engine& engine, engine::SceneObject& panel,
                           std::function<void()> onClose = {});

/// Fills the main menu's (inactive) "FortuneWheel" panel: the wheel's configuration and
/// behaviour on the panel, the turning wheel with eight segments and their trigger areas,
/// pegs and a pointer in the 2D world, the ring of lights, the balance, price and readout
/// texts, the spin button, the free-spin timer, the finish panel with its gift box and
/// controls, and a close button (hidden while the wheel turns) that runs `onClose` (the main
/// menu's closing of the wheel); without one it is left unbound.
void BuildFortuneWheelPanel(engine::Engine& engine, engine::SceneObject& panel,
                            std::function<void()> onClose = {});

}  // namespace scenes
