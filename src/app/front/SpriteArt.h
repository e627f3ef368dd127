#pragma once

#include "app/front/Triangles.h"
#include "platform/engine/media/DrawList.h"

namespace front {

/// Draws a picture command of the draw list from code, by its picture: cars ("car",
/// "car_traffic", "car_police", their "tyre"s and lit "brake_lights"), roof lights
/// ("light_red", "light_blue"), "coin", "cone", "finish_line", "checkpoint", "win_burst",
/// "arrow", the top bar's "icon_coin" and the menus' pictures (MenuArt.h). Any other picture,
/// and none, is a rect in the command's colour, filled by its fill amount.
void DrawPicture(Triangles& out, const engine::PictureCommand& command);

/// Draws a shape command of `list` (its polygon, line or dots) as triangles.
void DrawShape(Triangles& out, const engine::DrawList& list, const engine::ShapeCommand& shape);

}  // namespace front
