/*
 * Joins colliders to a physics world while they are active and turns their settings into Box2D
 * fixtures. Each subclass describes its shape in object space through Shape; CreateFixture maps
 * that onto the host body and builds a chain, circle or polygon from it. The setters build nothing
 * themselves: they go through ShapeChanged, which passes the request to the world. Settings that
 * give no usable shape end in a warning and a null fixture.
 */
#include "platform/engine/physics/Collider.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/physics/RigidBody.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/storage/Log.h"

namespace engine {

void Collider::OnActivated() {
    Dimension world = world_;
    // The search starts at the collider's own object, and the first RigidBody found overrides
    // `world_`, so that the collider lands in the same world as its body.
    for (SceneObject* object = &Object(); object != nullptr; object = object->Parent()) {
        if (const RigidBody* rigidBody = object->GetBehaviour<RigidBody>()) {
            world = rigidBody->World();
            break;
        }
    }
    PhysicsWorld::Of(GetEngine(), world).Add(*this);
}

void Collider::OnDeactivated() {
    if (physics_ != nullptr) {
        physics_->Remove(*this);
    }
}

void Collider::IsTrigger(bool trigger) {
    if (trigger != isTrigger_) {
        isTrigger_ = trigger;
        ShapeChanged();
    }
}

void Collider::ShapeChanged() {
    // Without a world there is nothing to rebuild; the new settings are read when the shape is
    // first built.
    if (physics_ != nullptr) {
        physics_->Reshape(*this);
    }
}

b2Fixture* Collider::CreateFixture(b2Body& host, const PlaneMapping& plane) {
    ColliderShape shape = Shape(plane);
    const Transform& transform = GetTransform();
    // Takes a corner from object space through the world and its plane into the body's own
    // coordinates. This bakes the object's scale and its offset from the body into the fixture.
    auto onHost = [&](Vec3 local) {
        Vec2 world = plane.Flatten(transform.ToWorld(local));
        return host.GetLocalPoint({world.x, world.y});
    };
    b2FixtureDef def;
    def.isSensor = isTrigger_;
    // Triggers add no weight, and so keep the centre of a trigger twin body at its origin.
    def.density = isTrigger_ ? 0.0f : 1.0f;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);

    // Declared out here because `def` holds only a pointer to the shape, which must live until
    // CreateFixture copies it.
    b2CircleShape circle;
    b2PolygonShape polygon;
    if (shape.chain) {
        std::vector<b2Vec2> points;
        points.reserve(shape.outline.size());
        // Each corner is measured against the last one kept, not the one before it, so a run of
        // tiny steps still gives a corner once they add up to more than twice the slop.
        for (Vec3 corner : shape.outline) {
            b2Vec2 point = onHost(corner);
            // Box2D refuses corners it would weld together.
            if (points.empty() ||
                b2DistanceSquared(points.back(), point) > 4.0f * b2_linearSlop * b2_linearSlop) {
                points.push_back(point);
            }
        }
        return CreateChain(host, def, shape, points);
    }
    if (shape.outline.empty()) {
        Vec2 scale = plane.Flatten(transform.WorldScale());
        circle.m_p = onHost(shape.center);
        // A circle cannot become an ellipse, so the larger scale wins, with its sign dropped for
        // mirrored objects: radius 0.5 at scale (2, -3) gives 1.5.
        circle.m_radius = shape.radius * std::max(std::abs(scale.x), std::abs(scale.y));
        // Written as a negation so that a NaN radius is refused too.
        if (!(circle.m_radius > b2_linearSlop)) {
            return Unusable();
        }
        def.shape = &circle;
    } else {
        const auto count = static_cast<int>(shape.outline.size());
        // The upper limit also keeps the corners within the fixed array filled below.
        if (count < 3 || count > b2_maxPolygonVertices) {
            return Unusable();
        }
        std::array<b2Vec2, b2_maxPolygonVertices> points;
        std::transform(shape.outline.begin(), shape.outline.end(), points.begin(), onHost);
        // Box2D cannot hull corners that it would weld together, nor a flat outline.
        float doubleArea = 0.0f;
        // Compares every pair, not just neighbours, while the cross products add up to twice the
        // signed area (2 for a unit square). The sign depends on the winding, hence the absolute
        // value in the test after the loop.
        for (int i = 0; i < count; ++i) {
            for (int j = i + 1; j < count; ++j) {
                if (b2DistanceSquared(points[i], points[j]) < b2_linearSlop * b2_linearSlop) {
                    return Unusable();
                }
            }
            doubleArea += b2Cross(points[i], points[(i + 1) % count]);
        }
        if (std::abs(doubleArea) < 2.0f * b2_linearSlop * b2_linearSlop) {
            return Unusable();
        }
        polygon.Set(points.data(), count);
        def.shape = &polygon;
    }
    return host.CreateFixture(&def);
}

b2Fixture* Collider::CreateChain(b2Body& host, b2FixtureDef& def, const ColliderShape& shape,
                                 const std::vector<b2Vec2>& points) const {
    std::vector<b2Vec2> corners = points;
    // CreateLoop joins the last corner to the first itself, so a closing corner that repeats the
    // first would make a segment of almost no length.
    if (shape.loop && corners.size() > 1 &&
        b2DistanceSquared(corners.front(), corners.back()) <=
            4.0f * b2_linearSlop * b2_linearSlop) {
        corners.pop_back();
    }
    const auto count = static_cast<int>(corners.size());
    if (count < (shape.loop ? 3 : 2)) {
        return Unusable();
    }
    b2ChainShape chain;
    // An open chain from (0, 0) to (1, 0) gets ghost corners at (-1, 0) and (2, 0). The count
    // check above guarantees the two corners this needs.
    if (shape.loop) {
        chain.CreateLoop(corners.data(), count);
    } else {
        // The ghost corners at the ends extend the first and last segments.
        chain.CreateChain(corners.data(), count, corners[0] + (corners[0] - corners[1]),
                          corners[count - 1] + (corners[count - 1] - corners[count - 2]));
    }
    def.shape = &chain;
    def.density = 0.0f;
    return host.CreateFixture(&def);
}

b2Fixture* Collider::Unusable() const {
    Log::Warning("The collider of \"" + Object().Path() +
                 "\" has no usable shape; it touches nothing");
    return nullptr;
}

// ---- shapes

void BoxCollider::Size(Vec3 size) {
    size_ = size;
    ShapeChanged();
}

void BoxCollider::Center(Vec3 center) {
    center_ = center;
    ShapeChanged();
}

ColliderShape BoxCollider::Shape(const PlaneMapping& plane) const {
    // Flatten drops the axis outside the plane, and the corners then run around the box in order.
    Vec2 half = plane.Flatten(size_) * 0.5f;
    ColliderShape shape;
    for (Vec2 corner : {Vec2{-half.x, -half.y}, Vec2{half.x, -half.y}, Vec2{half.x, half.y},
                        Vec2{-half.x, half.y}}) {
        shape.outline.push_back(center_ + plane.Lift(corner, 0.0f));
    }
    return shape;
}

void CircleCollider::Radius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void CircleCollider::Center(Vec3 center) {
    center_ = center;
    ShapeChanged();
}

ColliderShape CircleCollider::Shape(const PlaneMapping& /*plane*/) const {
    // The empty outline is what tells CreateFixture to build a circle.
    return {{}, center_, radius_};
}

void PolygonCollider::Points(std::vector<Vec2> points) {
    points_ = std::move(points);
    ShapeChanged();
}

// The corners are not checked here. With none, CreateFixture takes the circle path with radius 0
// and refuses it; one or two fail its corner count.
ColliderShape PolygonCollider::Shape(const PlaneMapping& plane) const {
    ColliderShape shape;
    for (Vec2 point : points_) {
        shape.outline.push_back(plane.Lift(point, 0.0f));
    }
    return shape;
}

}  // namespace engine
