#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/engine/core/Math.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/scene/Behaviour.h"

class b2Body;

namespace engine {

/// Gives its object a body in a physics world; the colliders on the object and below it
/// (down to another RigidBody) make up its shape. The body is built at the first physics
/// step after the behaviour is activated and is gone as soon as it is deactivated.
/// Vectors are in engine space; the part along the world's normal is ignored.
class RigidBody : public Behaviour {
  public:
    RigidBody() = default;
    RigidBody(const RigidBody& other)
        : Behaviour(other), wallsOnly(other.wallsOnly), settings_(other.settings_) {}

    /// Meets only the solid colliders of bodies that stay put (walls), never another moving
    /// body or a zone: a replayed car that drives through the others.
    bool wallsOnly = false;

    BodyType Type() const { return settings_.type; }
    /// A change on an active body rebuilds it, keeping its velocity.
    void Type(BodyType type);
    /// Read when the behaviour is activated.
    Dimension World() const { return settings_.world; }
    void World(Dimension world) { settings_.world = world; }

    /// Kilograms, whatever the colliders' sizes; 1 by default. Values below 0.001 count
    /// as 0.001.
    float Mass() const { return settings_.mass; }
    void Mass(float kilograms);
    /// Slowing per second of the body's speed and of its turning; 0 by default.
    float LinearDamping() const { return settings_.linearDamping; }
    void LinearDamping(float damping);
    float AngularDamping() const { return settings_.angularDamping; }
    void AngularDamping(float damping);

    /// World units per second in the world's plane.
    Vec3 Velocity() const;
    void Velocity(Vec3 velocity);
    /// Degrees per second about the world's normal (y in the driving world, z in 2D), in
    /// the sense in which the transform's Euler angle about that axis grows.
    float AngularVelocity() const;
    void AngularVelocity(float degreesPerSecond);
    /// Pushes a dynamic body at its centre of mass during the next step (newtons).
    void AddForce(Vec3 force);
    /// Changes a dynamic body's momentum at once (newton seconds).
    void AddImpulse(Vec3 impulse);

  protected:
    void OnActivated() override;
    void OnDeactivated() override;

  private:
    friend class PhysicsWorld;

    struct Settings {
        BodyType type = BodyType::Dynamic;
        Dimension world = Dimension::ThreeD;
        float mass = 1.0f;
        float linearDamping = 0.0f;
        float angularDamping = 0.0f;
        Vec2 velocity{};  // in the plane, while there is no body
        float angularVelocity = 0.0f;
    };

    b2Body* Body() const;
    PlaneMapping Plane() const { return PlaneMapping(settings_.world); }
    void ApplySettings(b2Body& body) const;
    void ApplyMass(b2Body& body) const;
    /// Keeps the body's motion for when it is built again.
    void SaveMotion(const b2Body& body);

    Settings settings_;
    PhysicsWorld* world_ = nullptr;  // while active
    PhysicsBody* body_ = nullptr;    // once built
    std::uint64_t activation_ = 0;   // when it joined its world
    bool unbuilt_ = false;           // waiting in its world to be built
    std::size_t unbuiltIndex_ = 0;   // there
};

}  // namespace engine
