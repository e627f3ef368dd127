#pragma once

#include "platform/engine/scene/Engine.h"

namespace engine {

/// Focus navigation over the controls a click could reach now (a panel over the screen keeps
/// the focus on its own controls), for the keys and the pad of every front end.

/// Moves the focus to the next reachable control in drawing order (`step` 1) or the one
/// before (-1), wrapping round; with no focus yet, to the first (or last).
void CycleFocus(Engine& engine, int step);
/// Moves the focus to the nearest reachable control in a direction (`dx`, `dy` of -1, 0, 1,
/// y downwards), leaning towards straight ahead. Only a focus the player has started (Tab, a
/// click) moves: with none, the arrows steer the car instead.
void MoveFocus(Engine& engine, int dx, int dy);
/// The confirm key: the focused control is pressed when it can be used. Returns whether a
/// control was clicked.
bool ConfirmFocus(Engine& engine);
/// The back key: presses the topmost reachable button marked as pressed by back. Returns
/// whether one was pressed.
bool PressBack(Engine& engine);

}  // namespace engine
