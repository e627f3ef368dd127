/*
 * Finds the signed angle from a heading to a target direction and scales such an angle to a
 * clamped steering input.
 */
#include "platform/world/Steering.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/world/Path.h"

namespace world {

float AimDegrees(engine::Vec2 heading, engine::Vec2 to) {
    constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;
    // Heading (0, 1) and target (1, 0) give atan2(1, 0), which is 90 degrees.
    return std::atan2(to.x * heading.y - to.y * heading.x, Dot(to, heading)) * kDegrees;
}

float SteerFor(float aimDegrees, float fullLockDegrees) {
    return std::clamp(aimDegrees / fullLockDegrees, -1.0f, 1.0f);
}

}  // namespace world
