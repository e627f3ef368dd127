#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/engine/core/Math.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/scene/Behaviour.h"

class b2Body;
class b2Fixture;
struct b2FixtureDef;
struct b2Vec2;

namespace engine {

/// A shape in its object's space: a circle when `outline` is empty, else a convex outline,
/// or, for a chain, the corners of a line of segments (joined back to the first when `loop`).
struct ColliderShape {
    std::vector<Vec3> outline;
    Vec3 center{};
    float radius = 0.0f;
    bool chain = false;
    bool loop = false;
};

/// A shape of a body in a physics world. It joins the nearest RigidBody on its object or
/// above it, or else gets a static body of its own. The shape moves with its body; its
/// scale and its place on a parent's body are taken when it is built: at the first step
/// after activation and after one of its settings changes. A trigger does not block: it
/// reports what enters it.
class Collider : public Behaviour {
  public:
    bool IsTrigger() const { return isTrigger_; }
    /// May change at any time; takes effect at the next physics step.
    void IsTrigger(bool trigger);
    /// The world of a collider with no RigidBody on its object or above; otherwise the
    /// body's world counts. Read when the behaviour is activated.
    Dimension World() const { return world_; }
    void World(Dimension world) { world_ = world; }

  protected:
    Collider() = default;
    Collider(const Collider& other)
        : Behaviour(other), isTrigger_(other.isTrigger_), world_(other.world_) {}

    void OnActivated() override;
    void OnDeactivated() override;
    /// The shape setters call this so that the shape is rebuilt before the next step.
    void ShapeChanged();
    virtual ColliderShape Shape(const PlaneMapping& plane) const = 0;

  private:
    friend class PhysicsWorld;

    /// Builds the shape on `host`, in its space; nullptr when the settings give no shape.
    b2Fixture* CreateFixture(b2Body& host, const PlaneMapping& plane);
    b2Fixture* Unusable() const;
    b2Fixture* CreateChain(b2Body& host, b2FixtureDef& def, const ColliderShape& shape,
                           const std::vector<b2Vec2>& points) const;

    bool isTrigger_ = false;
    Dimension world_ = Dimension::ThreeD;
    PhysicsWorld* physics_ = nullptr;  // while active
    PhysicsBody* body_ = nullptr;      // once built
    std::size_t bodyIndex_ = 0;        // among its body's colliders
    b2Fixture* fixture_ = nullptr;
    std::uint64_t activation_ = 0;  // when it joined its world
    bool shapeDirty_ = false;
    bool unbuilt_ = false;          // waiting in its world to be built
    std::size_t unbuiltIndex_ = 0;  // there
};

/// A box; in the driving world it stands on the ground (its height does not count).
class BoxCollider final : public Collider {
  public:
    /// Edge lengths in the object's space; 1 by default.
    Vec3 Size() const { return size_; }
    void Size(Vec3 size);
    Vec3 Center() const { return center_; }
    void Center(Vec3 center);

  protected:
    ColliderShape Shape(const PlaneMapping& plane) const override;

  private:
    Vec3 size_ = Vec3::One();
    Vec3 center_{};
};

/// A circle in the world's plane (an upright cylinder in the driving world).
class CircleCollider final : public Collider {
  public:
    /// In the object's space, scaled by its larger scale in the plane; 0.5 by default.
    float Radius() const { return radius_; }
    void Radius(float radius);
    Vec3 Center() const { return center_; }
    void Center(Vec3 center);

  protected:
    ColliderShape Shape(const PlaneMapping& plane) const override;

  private:
    float radius_ = 0.5f;
    Vec3 center_{};
};

/// A convex polygon of 3 to 8 corners.
class PolygonCollider final : public Collider {
  public:
    /// Corners in plane coordinates of the object's space: (x, z) in the driving world,
    /// (x, y) in 2D.
    const std::vector<Vec2>& Points() const { return points_; }
    void Points(std::vector<Vec2> points);

  protected:
    ColliderShape Shape(const PlaneMapping& plane) const override;

  private:
    std::vector<Vec2> points_;
};

}  // namespace engine
