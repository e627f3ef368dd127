/*
 * Stores a chain's corners and loop flag, has the shape rebuilt when either is set, and passes
 * them to the base collider as an outline marked as a chain.
 */
#include "platform/engine/physics/ChainCollider.h"

#include <utility>

namespace engine {

void ChainCollider::Points(std::vector<Vec2> points) {
    points_ = std::move(points);
    ShapeChanged();
}

void ChainCollider::Loop(bool loop) {
    loop_ = loop;
    ShapeChanged();
}

ColliderShape ChainCollider::Shape(const PlaneMapping& plane) const {
    ColliderShape shape;
    shape.chain = true;
    shape.loop = loop_;
    shape.outline.reserve(points_.size());
    for (Vec2 point : points_) {
        shape.outline.push_back(plane.Lift(point, 0.0f));
    }
    return shape;
}

}  // namespace engine
