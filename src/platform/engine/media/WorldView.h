#pragma once

#include "platform/engine/core/Math.h"

namespace engine {

class Camera;

/// How the camera sees the ground from above: a world x-z point's place in window pixels.
struct WorldView {
    Vec3 eye;
    Vec2 right{1, 0};  ///< world x-z direction of the screen's right
    Vec2 up{0, 1};     ///< world x-z direction of the screen's top
    Vec2 screenCenter;
    float scale = 0.0f;  ///< pixels per world unit

    /// The view through `camera` onto a screen of its pixel size.
    static WorldView Through(const Camera& camera);

    Vec2 ToScreen(Vec2 ground) const {
        const Vec2 d{ground.x - eye.x, ground.y - eye.z};
        return {screenCenter.x + (d.x * right.x + d.y * right.y) * scale,
                screenCenter.y - (d.x * up.x + d.y * up.y) * scale};
    }
};

}  // namespace engine
