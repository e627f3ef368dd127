#pragma once

#include "app/front/Triangles.h"
#include "platform/engine/core/Color.h"

#include <string_view>
#include <unordered_map>

namespace front {

/// Draws one picture in its placement, tinted by a colour.
using Art = void (*)(Triangles&, const Placement&, engine::Color);

/// A colour tinted by another, channel by channel.
inline engine::Color Times(engine::Color a, engine::Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

/// The pictures of the menus' widgets by identifier: icons ("icon_check", "icon_lock",
/// "icon_video", "day_locked", "dot"), the prize wheel ("prize_wheel", "wheel_pointer") and the
/// prizes it pays ("prize_coins_small", "prize_coins", "prize_coins_large", "prize_coins_top",
/// "prize_free_spin", "prize_ten_x", "prize_gift_box", "prize_duck", "confetti").
const std::unordered_map<std::string_view, Art>& MenuPictures();

}  // namespace front
