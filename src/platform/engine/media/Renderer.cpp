/*
 * Keeps the bounds and the world plane of flat shapes, and gathers the scene's enabled renderers
 * for painting. The bounds follow the points as they are set or added, while the plane is worked
 * out only on reading and then reused.
 */
#include "platform/engine/media/Renderer.h"

#include <algorithm>

#include "platform/engine/core/Transform.h"
#include "platform/engine/ui/UiRect.h"

namespace engine {

void ShapeRenderer::Points(std::vector<Vec2> points) {
    points_ = std::move(points);
    // Starts inside out, so the first point sets both corners.
    localMin_ = {1e30f, 1e30f};
    localMax_ = {-1e30f, -1e30f};
    for (const Vec2 p : points_) {
        localMin_ = {std::min(localMin_.x, p.x), std::min(localMin_.y, p.y)};
        localMax_ = {std::max(localMax_.x, p.x), std::max(localMax_.y, p.y)};
    }
}

void ShapeRenderer::AddPoint(Vec2 point) {
    points_.push_back(point);
    localMin_ = {std::min(localMin_.x, point.x), std::min(localMin_.y, point.y)};
    localMax_ = {std::max(localMax_.x, point.x), std::max(localMax_.y, point.y)};
}

const ShapeRenderer::WorldPlane& ShapeRenderer::PlaneInWorld() const {
    const Transform& t = GetTransform();
    if (planeOf_ != &t || planeMoveCount_ != t.MoveCount()) {
        const Vec3 origin = t.ToWorld({0, 0, 0});
        // Taking the origin away leaves bare steps, which At() can multiply by a point's
        // coordinates.
        plane_ = {origin, t.ToWorld({1, 0, 0}) - origin, t.ToWorld({0, 0, 1}) - origin};
        planeOf_ = &t;
        planeMoveCount_ = t.MoveCount();
    }
    return plane_;
}

std::vector<Renderer*> RenderersInDrawOrder(Engine& engine) {
    std::vector<Renderer*> renderers;
    VisitInDrawOrder(engine, [&](SceneObject& object, const UiPlacement& /*placement*/) {
        for (Renderer* renderer : object.GetBehaviours<Renderer>()) {
            if (renderer->enabled) {
                renderers.push_back(renderer);
            }
        }
    });
    // Must stay stable: equal orders keep the order of the visit above.
    std::stable_sort(renderers.begin(), renderers.end(), [](const Renderer* a, const Renderer* b) {
        return a->drawOrder < b->drawOrder;
    });
    return renderers;
}

}  // namespace engine
