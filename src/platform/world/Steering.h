#pragma once

#include "platform/engine/core/Math.h"

namespace world {

/// The angle in degrees (-180 to 180) from `heading` to the direction `to`, both on the
/// ground plane (x, z): positive when `to` lies to the right of the heading.
float AimDegrees(engine::Vec2 heading, engine::Vec2 to);

/// The steering input (-1 to 1, positive to the right) that turns a car towards a point
/// `aimDegrees` off its heading, at full lock from `fullLockDegrees` on.
float SteerFor(float aimDegrees, float fullLockDegrees);

}  // namespace world
