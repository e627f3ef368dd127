/*
 * Ties a scene object to a Box2D body that may not exist yet. Activation hands the behaviour to
 * its physics world and deactivation takes it out. Type, mass and damping are kept in settings_
 * and passed on to a live body, while velocities go to the body if there is one and otherwise wait
 * in settings_. ApplySettings and SaveMotion carry values between the two.
 */
#include "platform/engine/physics/RigidBody.h"

#include <box2d/box2d.h>

#include <algorithm>

namespace engine {

namespace {
constexpr float kMinimumMass = 0.001f;
}  // namespace

void RigidBody::OnActivated() {
    PhysicsWorld::Of(GetEngine(), settings_.world).Add(*this);
}

void RigidBody::OnDeactivated() {
    if (world_ != nullptr) {
        world_->Remove(*this);
    }
}

b2Body* RigidBody::Body() const {
    return world_ != nullptr ? world_->SolidOf(*this) : nullptr;
}

void RigidBody::Type(BodyType type) {
    if (type == settings_.type) {
        return;
    }
    // Kept in a local because world_ holds only while active; leaving and rejoining the same world
    // rebuilds the body with the new type.
    PhysicsWorld* world = world_;
    if (world != nullptr) {
        world->Remove(*this);
    }
    settings_.type = type;
    if (world != nullptr) {
        world->Add(*this);
    }
}

void RigidBody::Mass(float kilograms) {
    settings_.mass = std::max(kilograms, kMinimumMass);
    if (b2Body* body = Body()) {
        ApplyMass(*body);
    }
}

void RigidBody::LinearDamping(float damping) {
    settings_.linearDamping = damping;
    if (b2Body* body = Body()) {
        body->SetLinearDamping(damping);
    }
}

void RigidBody::AngularDamping(float damping) {
    settings_.angularDamping = damping;
    if (b2Body* body = Body()) {
        body->SetAngularDamping(damping);
    }
}

Vec3 RigidBody::Velocity() const {
    Vec2 velocity = settings_.velocity;
    if (const b2Body* body = Body()) {
        velocity = {body->GetLinearVelocity().x, body->GetLinearVelocity().y};
    }
    return Plane().Lift(velocity, 0.0f);
}

void RigidBody::Velocity(Vec3 velocity) {
    Vec2 planar = Plane().Flatten(velocity);
    if (b2Body* body = Body()) {
        body->SetLinearVelocity({planar.x, planar.y});
    } else {
        settings_.velocity = planar;
    }
}

float RigidBody::AngularVelocity() const {
    if (const b2Body* body = Body()) {
        return body->GetAngularVelocity() * Plane().DegreesPerRadian();
    }
    return settings_.angularVelocity;
}

void RigidBody::AngularVelocity(float degreesPerSecond) {
    // settings_ keeps degrees per second but Box2D uses radians, so this division undoes the
    // getter's multiplication.
    if (b2Body* body = Body()) {
        body->SetAngularVelocity(degreesPerSecond / Plane().DegreesPerRadian());
    } else {
        settings_.angularVelocity = degreesPerSecond;
    }
}

void RigidBody::AddForce(Vec3 force) {
    if (b2Body* body = Body()) {
        Vec2 planar = Plane().Flatten(force);
        // The true wakes a sleeping body, which would otherwise ignore the force. Without a body
        // the push is dropped, not stored.
        body->ApplyForceToCenter({planar.x, planar.y}, true);
    }
}

void RigidBody::AddImpulse(Vec3 impulse) {
    if (b2Body* body = Body()) {
        Vec2 planar = Plane().Flatten(impulse);
        body->ApplyLinearImpulseToCenter({planar.x, planar.y}, true);
    }
}

// Expects the colliders to be attached already, as ApplyMass scales the mass they gave.
void RigidBody::ApplySettings(b2Body& body) const {
    body.SetLinearDamping(settings_.linearDamping);
    body.SetAngularDamping(settings_.angularDamping);
    body.SetLinearVelocity({settings_.velocity.x, settings_.velocity.y});
    body.SetAngularVelocity(settings_.angularVelocity / Plane().DegreesPerRadian());
    ApplyMass(body);
}

// Box2D weighs a body by its colliders' areas; the game sets masses directly, so the
// weight is rescaled, keeping the centre of mass and the shape of the inertia.
void RigidBody::ApplyMass(b2Body& body) const {
    // Static and kinematic bodies have zero mass in Box2D, so the ratio below would divide by
    // zero.
    if (body.GetType() != b2_dynamicBody) {
        return;
    }
    b2MassData mass;
    body.GetMassData(&mass);
    // Must come before mass.mass is overwritten, or the ratio would be 1. A 2 kg body with inertia
    // 6, set to 4 kg, gets inertia 12.
    mass.I *= settings_.mass / mass.mass;
    mass.mass = settings_.mass;
    body.SetMassData(&mass);
}

void RigidBody::SaveMotion(const b2Body& body) {
    settings_.velocity = {body.GetLinearVelocity().x, body.GetLinearVelocity().y};
    settings_.angularVelocity = body.GetAngularVelocity() * Plane().DegreesPerRadian();
}

}  // namespace engine
