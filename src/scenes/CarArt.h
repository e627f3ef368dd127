#pragma once

#include "platform/engine/core/Color.h"
#include "platform/engine/core/Math.h"
#include "platform/engine/media/Renderer.h"
#include "platform/engine/scene/SceneObject.h"

#include <memory>

namespace scenes {

enum class CarLook { Player, Traffic, Police };

/// Gives a car what the desktop draws of it: a body picture (the player's painted through
/// its body material, traffic in a colour of its own, police black and white with the roof
/// lights its "LightRed" and "LightBlue" children carry), brake lights that glow while it
/// brakes, four tyres whose front pair turns
/// with the steering, and skid marks and tyre smoke from the rear tyres while it slides.
/// `size` is the body's width and length in world units. The player's car shows `body`, the
/// material the garage paints, when given; else a material of its own in `paint`.
void DressCar(engine::SceneObject& car, CarLook look, engine::Color paint, engine::Vec2 size,
              std::shared_ptr<engine::Material> body = nullptr);

}  // namespace scenes
