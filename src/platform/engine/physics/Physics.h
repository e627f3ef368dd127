#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/core/Math.h"
#include "platform/engine/core/SlotList.h"
#include "platform/engine/physics/Contact.h"
#include "platform/engine/scene/Engine.h"

class b2Body;
class b2Contact;
class b2Fixture;
class b2World;

namespace engine {

class Collider;
class RigidBody;
class SceneObject;

/// Which physics world a body or collider lives in.
enum class Dimension {
    ThreeD,  ///< the driving world: the ground plane x-z, turning about y
    TwoD,    ///< a menu's 2D world: the x-y plane, turning about z
};

/// How a body moves.
enum class BodyType {
    Static,     ///< stays where its transform is (moving the transform teleports it)
    Kinematic,  ///< follows its transform with a velocity, so it pushes dynamic bodies
    Dynamic,    ///< moved by the world; its pose is written back into its transform
};

/// How a world's plane sits in engine space. Plane coordinates are Box2D's: angles in
/// radians, counter-clockwise from the plane's first axis to its second.
class PlaneMapping {
  public:
    explicit PlaneMapping(Dimension dimension) : flat_(dimension == Dimension::TwoD) {}

    /// The plane part of a point or vector (x-z in the driving world, x-y in 2D).
    Vec2 Flatten(Vec3 v) const { return flat_ ? Vec2{v.x, v.y} : Vec2{v.x, v.z}; }
    /// The engine-space point of plane point `p` at `height` along the plane's normal.
    Vec3 Lift(Vec2 p, float height) const {
        return flat_ ? Vec3{p.x, p.y, height} : Vec3{p.x, height, p.y};
    }
    float Height(Vec3 v) const { return flat_ ? v.z : v.y; }
    /// The plane angle of a rotation: where it turns the plane's first axis.
    float Angle(Quat rotation) const;
    /// `rotation` turned about the plane's normal so that its Angle grows by `radians`.
    Quat Turn(Quat rotation, float radians) const;
    /// Engine degrees about the normal per plane radian. Box2D's counter-clockwise in the
    /// driving world is a turn about -y, so there the sign flips.
    float DegreesPerRadian() const;

  private:
    bool flat_;
};

/// Hands contacts to the contact steps of an object's behaviours. Every contact goes
/// through here, whether a world raised it or a test injected it.
struct ContactDelivery {
    enum class Kind { Collision, Trigger, Collision2D, Trigger2D };
    /// Calls the `kind` step of each behaviour of `receiver` that is still active when its
    /// turn comes, so a behaviour that deactivates or removes its object stops the rest.
    static void Deliver(SceneObject& receiver, const Contact& contact, Kind kind);
};

/// The Box2D side of one body: a RigidBody's, or the static body of a collider that has
/// no RigidBody. Owned by its world; shared by the physics files only.
struct PhysicsBody {
    SceneObject* object = nullptr;   ///< whose transform the body follows
    RigidBody* rigidBody = nullptr;  ///< nullptr for a collider's own body
    Collider* ownCollider = nullptr;
    BodyType type = BodyType::Static;
    b2Body* solid = nullptr;
    /// A dynamic twin that carries the triggers of a static or kinematic body: Box2D looks
    /// for contacts only where one side is dynamic, and triggers must see kinematic cars.
    b2Body* sensors = nullptr;
    Vec3 position{};  ///< world pose last taken from or written into the transform
    Quat rotation{};
    std::vector<Collider*> colliders;  ///< whose fixtures are on it
    std::uint32_t key = 0;             ///< among its world's bodies
};

/// A Box2D world stepped once per fixed step while it has bodies. Contacts that begin during
/// a step are delivered right after it, in the order they were raised, to both objects.
/// Which colliders touch: a trigger reports any collider of another body unless both bodies
/// are static; solid colliders collide only where one of the two bodies is dynamic. Give a
/// moving collider (a turning wheel, a sliding door) a kinematic RigidBody.
class PhysicsWorld : public EngineModule {
  public:
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    static PhysicsWorld& Of(Engine& engine, Dimension dimension);

    /// Delivers a collision begin between two objects at once, to `a` first, through the
    /// same path as raised contacts; the objects need no bodies.
    void InjectCollision(SceneObject& a, SceneObject& b);
    /// Delivers a zone entry at once, to `trigger` first, then to `entering`.
    void InjectTrigger(SceneObject& trigger, SceneObject& entering);
    /// Bodies built so far. They are built at the next step after their behaviours are
    /// activated (or when a RigidBody's motion is asked for) and go at deactivation.
    std::size_t BodyCount() const { return bodies_.Size(); }

  protected:
    PhysicsWorld(Engine& engine, Dimension dimension);
    b2World& World() const { return *world_; }

  private:
    friend class Collider;
    friend class RigidBody;
    class Listener;

    /// A contact raised during a step, with what the other side learns about each object.
    struct Raised {
        std::weak_ptr<SceneObject> a, b;
        std::string tagA, tagB;
        int layerA = 0, layerB = 0;
        bool trigger = false;
        Vec3 point{};
    };

    void Add(RigidBody& rigidBody);
    void Remove(RigidBody& rigidBody);
    void Add(Collider& collider);
    void Remove(Collider& collider);
    /// Rebuilds the collider's fixture before the next step.
    void Reshape(Collider& collider);
    /// The rigid body's Box2D body, after building whatever is pending.
    b2Body* SolidOf(const RigidBody& rigidBody);

    template <class T>
    static void Enlist(std::vector<T*>& waiting, T& item);
    template <class T>
    static void Delist(std::vector<T*>& waiting, T& item);
    template <class T>
    static std::vector<T*> TakeWaiting(std::vector<T*>& waiting);

    void Step();
    void Resolve();
    /// Has the collider's body and fixture built again before the next step.
    void Rebuild(Collider& collider);
    /// Colliders on `object` and below, which a RigidBody there may now carry.
    void RebuildBelow(const SceneObject& object);
    RigidBody* RigidBodyOf(const Collider& collider) const;
    PhysicsBody& CreateBody(SceneObject& object, BodyType type);
    void DestroyBody(PhysicsBody& body);
    void Attach(Collider& collider, PhysicsBody& body);
    void Detach(Collider& collider);
    void Follow(PhysicsBody& body);
    void Drive(PhysicsBody& body, Vec2 position, float angle);
    void Teleport(PhysicsBody& body, Vec2 position, float angle);
    void WriteBack(PhysicsBody& body);

    bool ShouldTouch(b2Fixture& a, b2Fixture& b) const;
    void Raise(b2Contact& contact);
    /// Whether a chain contact only moved on to the next segment of a chain it touched.
    bool SlidesAlongChain(const b2Contact& contact) const;
    void NoteChainContacts();
    Raised Describe(SceneObject& a, SceneObject& b, bool trigger, Vec3 point) const;
    void Deliver(const Raised& raised) const;
    void DeliverBetween(SceneObject& a, SceneObject& b, bool trigger, Vec3 point) const;

    PlaneMapping plane_;
    ContactDelivery::Kind collisionKind_;
    ContactDelivery::Kind triggerKind_;
    std::unique_ptr<Listener> listener_;
    std::unique_ptr<b2World> world_;
    // Built lazily in order of activation: what waits to be built or rebuilt.
    std::vector<RigidBody*> unbuiltBodies_;
    std::vector<Collider*> unbuiltColliders_;
    std::uint64_t activations_ = 0;
    // In order of creation, which is the order Box2D is told of their moves.
    SlotList<std::unique_ptr<PhysicsBody>, PhysicsBody, &PhysicsBody::key> bodies_;
    std::vector<Raised> raised_;
    // Fixture pairs with a chain among them that touched at the end of the last step.
    std::vector<std::pair<const b2Fixture*, const b2Fixture*>> chainTouching_;
};

/// The driving world: Box2D's x-y is the ground's x-z, a turn about y is the body angle,
/// and there is no gravity (seen from above). Contacts go to OnCollisionBegin and
/// OnZoneEntered.
class Physics : public PhysicsWorld {
  public:
    explicit Physics(Engine& engine) : PhysicsWorld(engine, Dimension::ThreeD) {}
    static Physics& Of(Engine& engine) { return engine.Module<Physics>(); }
};

/// The 2D world of the menus, in the x-y plane; contacts go to OnCollisionBegin2D and
/// OnZoneEntered2D.
class Physics2D : public PhysicsWorld {
  public:
    explicit Physics2D(Engine& engine) : PhysicsWorld(engine, Dimension::TwoD) {}
    static Physics2D& Of(Engine& engine) { return engine.Module<Physics2D>(); }

    /// World units per second squared; none by default.
    Vec2 Gravity() const;
    void Gravity(Vec2 gravity);
};

}  // namespace engine
