#pragma once

#include "app/front/Triangles.h"
#include "platform/engine/media/DrawList.h"

namespace front {

/// Draws a sprite command of the draw list from code, by its picture's identifier: cars
/// ("car", "car_traffic", "car_police", their "tyre"s and lit "brake_lights"), roof lights
/// ("light_red", "light_blue"), "coin", "cone", "finish_line", "checkpoint", "win_burst",
/// "arrow", the top bar's "icon_coin" and the menus' pictures (MenuArt.h). A paint picture colours
/// the renderer's own shape; any other picture, and none, is a rect in the command's colour, filled
/// by its fill amount.
void DrawPicture(Triangles& out, const engine::DrawCommand& command);
/// Draws a shape command (polygon, line at least a pixel wide, dots, sprite) of `list` as
/// triangles; false for a text, which the back end paints in its rows.
bool DrawShape(Triangles& out, const engine::DrawList& list, const engine::DrawCommand& command);

}  // namespace front
