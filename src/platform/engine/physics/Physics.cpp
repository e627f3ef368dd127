/*
 * Builds Box2D bodies and fixtures for active rigid bodies and colliders, steps them at the
 * engine's fixed rate and passes new contacts to behaviours. Activation just queues an item;
 * Resolve turns the queues into bodies at the start of Step, or earlier when SolidOf is asked.
 * Step then carries transforms into Box2D, runs the solver, writes the poses of dynamic bodies
 * back and delivers contacts last. These wait in raised_ because Box2D locks its world while
 * stepping, when no body may be created or destroyed. PlaneMapping converts between engine space
 * and Box2D's plane, so the same code serves both dimensions.
 */
#include "platform/engine/physics/Physics.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/RigidBody.h"
#include "platform/engine/scene/SceneObject.h"

namespace engine {

namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// The period given to std::remainder, which brings an angle difference into -pi to pi, the shorter
// way round.
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}
Vec2 FromB2(b2Vec2 v) {
    return {v.x, v.y};
}

b2BodyType ToB2(BodyType type) {
    switch (type) {
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Dynamic:
            return b2_dynamicBody;
        case BodyType::Static:
            break;
    }
    return b2_staticBody;
}

// Exact on purpose: a pose read back from the transform compares equal until something sets it
// anew. A quaternion and its negative are the same rotation but count as different here, which
// costs no more than a needless teleport.
bool SameRotation(Quat a, Quat b) {
    return a.w == b.w && a.x == b.x && a.y == b.y && a.z == b.z;
}

// The cast is unchecked, so a fixture in these worlds must carry its Collider's address as user
// data before Box2D can report it.
Collider& ColliderOf(b2Fixture& fixture) {
    return *reinterpret_cast<Collider*>(fixture.GetUserData().pointer);
}

}  // namespace

// What waits to be built: a RigidBody or Collider joins once, and drops out in O(1) when it
// leaves its world.
template <class T>
void PhysicsWorld::Enlist(std::vector<T*>& waiting, T& item) {
    // The exchange tests and sets the flag in one go. A second call changes nothing, so the stored
    // index keeps pointing at the one entry.
    if (!std::exchange(item.unbuilt_, true)) {
        item.unbuiltIndex_ = waiting.size();
        waiting.push_back(&item);
    }
}

template <class T>
void PhysicsWorld::Delist(std::vector<T*>& waiting, T& item) {
    if (std::exchange(item.unbuilt_, false)) {
        // A hole is left instead of erasing, since erasing would shift the entries behind it and
        // spoil their unbuiltIndex_. TakeWaiting squeezes the holes out.
        waiting[item.unbuiltIndex_] = nullptr;
    }
}

// All that waits, in order of activation.
template <class T>
std::vector<T*> PhysicsWorld::TakeWaiting(std::vector<T*>& waiting) {
    std::vector<T*> taken = std::exchange(waiting, {});
    std::erase(taken, nullptr);
    // Queue order can differ from activation order, because RebuildBelow queues colliders as it
    // walks the hierarchy. Sorting makes the order in which bodies are built independent of that.
    std::sort(taken.begin(), taken.end(),
              [](const T* a, const T* b) { return a->activation_ < b->activation_; });
    for (T* item : taken) {
        // From here the item can be queued again; its old unbuiltIndex_ is stale but is not read
        // while the flag is off.
        item->unbuilt_ = false;
    }
    return taken;
}

// ---- plane

float PlaneMapping::Angle(Quat rotation) const {
    // Follows the rotated x axis into the plane and measures its direction, from -pi to pi. An
    // axis pointing nearly along the normal leaves almost nothing in the plane, and the angle then
    // means little.
    Vec2 axis = Flatten(rotation.Rotate({1, 0, 0}));
    return std::atan2(axis.y, axis.x);
}

Quat PlaneMapping::Turn(Quat rotation, float radians) const {
    // The turn is multiplied on from the left, about the world's normal, so a tilt already in the
    // rotation survives. A turn of pi/2 becomes 90 degrees about z in 2D and -90 degrees about y
    // in the driving world.
    float degrees = radians * DegreesPerRadian();
    return Quat::FromEuler(flat_ ? Vec3{0, 0, degrees} : Vec3{0, degrees, 0}) * rotation;
}

float PlaneMapping::DegreesPerRadian() const {
    constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;
    return flat_ ? kDegrees : -kDegrees;
}

// ---- delivery

void ContactDelivery::Deliver(SceneObject& receiver, const Contact& contact, Kind kind) {
    // Those there when delivery begins: a contact step may add behaviours (they wait for the
    // next contact), and one it removes stays listed, marked removed, until the frame ends.
    const std::vector<std::shared_ptr<Behaviour>>& behaviours = receiver.Behaviours();
    // The reference is to the live list, which may reallocate when a step adds a behaviour;
    // indexes survive that where iterators would not.
    const std::size_t count = behaviours.size();
    for (std::size_t i = 0; i < count && i < behaviours.size(); ++i) {
        Behaviour* b = behaviours[i].get();
        if (!b->active_ || b->removed_ || receiver.IsRemovalPending()) {
            continue;
        }
        switch (kind) {
            case Kind::Collision:
                b->OnCollisionBegin(contact);
                break;
            case Kind::Trigger:
                b->OnZoneEntered(contact);
                break;
            case Kind::Collision2D:
                b->OnCollisionBegin2D(contact);
                break;
            case Kind::Trigger2D:
                b->OnZoneEntered2D(contact);
                break;
        }
    }
}

// ---- world

class PhysicsWorld::Listener final : public b2ContactListener, public b2ContactFilter {
  public:
    explicit Listener(PhysicsWorld& world) : world_(world) {}
    // Replaces Box2D's own filter, so category, mask and group settings on fixtures have no effect
    // here.
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override { return world_.ShouldTouch(*a, *b); }
    void BeginContact(b2Contact* contact) override { world_.Raise(*contact); }

  private:
    PhysicsWorld& world_;
};

PhysicsWorld::PhysicsWorld(Engine& engine, Dimension dimension)
    : plane_(dimension),
      collisionKind_(dimension == Dimension::TwoD ? ContactDelivery::Kind::Collision2D
                                                  : ContactDelivery::Kind::Collision),
      triggerKind_(dimension == Dimension::TwoD ? ContactDelivery::Kind::Trigger2D
                                                : ContactDelivery::Kind::Trigger),
      listener_(std::make_unique<Listener>(*this)),
      world_(std::make_unique<b2World>(b2Vec2(0.0f, 0.0f))) {
    // Box2D keeps the bare address. listener_ is declared before world_ and is therefore destroyed
    // after it.
    world_->SetContactListener(listener_.get());
    world_->SetContactFilter(listener_.get());
    // The hook captures this, so the world must stay in place for as long as the engine runs its
    // phases.
    engine.AddPhaseHook(FramePhase::FixedSteps, [this] { Step(); });
}

// Defined here because the unique_ptr members need the complete Listener and b2World types to
// delete them.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Of(Engine& engine, Dimension dimension) {
    if (dimension == Dimension::TwoD) {
        return Physics2D::Of(engine);
    }
    return Physics::Of(engine);
}

void PhysicsWorld::InjectCollision(SceneObject& a, SceneObject& b) {
    DeliverBetween(a, b, false, {});
}

void PhysicsWorld::InjectTrigger(SceneObject& trigger, SceneObject& entering) {
    DeliverBetween(trigger, entering, true, {});
}

// ---- membership

void PhysicsWorld::Add(RigidBody& rigidBody) {
    rigidBody.world_ = this;
    rigidBody.activation_ = ++activations_;
    Enlist(unbuiltBodies_, rigidBody);
    // Colliders already standing on static bodies of their own are queued as well, so that Resolve
    // can move them onto this one.
    RebuildBelow(rigidBody.Object());
}

// The colliders it carried fall back on bodies of their own at the next step.
void PhysicsWorld::Remove(RigidBody& rigidBody) {
    if (rigidBody.body_ != nullptr) {
        // Must precede DestroyBody, which frees the Box2D body the motion is read from.
        rigidBody.SaveMotion(*rigidBody.body_->solid);
        DestroyBody(*rigidBody.body_);
    }
    // With world_ cleared, RigidBodyOf passes this one over and looks further up.
    rigidBody.world_ = nullptr;
    Delist(unbuiltBodies_, rigidBody);
}

void PhysicsWorld::Add(Collider& collider) {
    collider.physics_ = this;
    collider.activation_ = ++activations_;
    Reshape(collider);
}

void PhysicsWorld::Remove(Collider& collider) {
    // Kept aside because Detach clears body_. Detach has to come first: DestroyBody queues the
    // colliders it still finds on the body, and this one is leaving.
    PhysicsBody* body = collider.body_;
    Detach(collider);
    if (body != nullptr && body->ownCollider == &collider) {
        DestroyBody(*body);
    }
    collider.physics_ = nullptr;
    Delist(unbuiltColliders_, collider);
}

void PhysicsWorld::Reshape(Collider& collider) {
    // Forces a new fixture even when the collider stays on the same body; Rebuild alone would let
    // Resolve keep the old one.
    collider.shapeDirty_ = true;
    Rebuild(collider);
}

void PhysicsWorld::Rebuild(Collider& collider) {
    Enlist(unbuiltColliders_, collider);
}

// Descends past nested rigid bodies too. Colliders below those are queued needlessly but
// harmlessly: Resolve finds the same nearer RigidBody and leaves their fixtures alone.
void PhysicsWorld::RebuildBelow(const SceneObject& object) {
    for (const auto& behaviour : object.Behaviours()) {
        if (auto* collider = dynamic_cast<Collider*>(behaviour.get());
            collider != nullptr && collider->physics_ == this) {
            Rebuild(*collider);
        }
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        RebuildBelow(object.Child(i));
    }
}

// Not a plain getter, as it may build bodies, so it must not run while Box2D is stepping. The
// result is null for a rigid body that is in no world.
b2Body* PhysicsWorld::SolidOf(const RigidBody& rigidBody) {
    Resolve();
    return rigidBody.body_ != nullptr ? rigidBody.body_->solid : nullptr;
}

// ---- building bodies and fixtures

// Done lazily, so that activation order between a RigidBody and its colliders does not
// matter and poses set right after adding the behaviours count.
void PhysicsWorld::Resolve() {
    if (unbuiltBodies_.empty() && unbuiltColliders_.empty()) {
        return;
    }
    // Rigid bodies are built before colliders, whichever were activated first, because a collider
    // takes its target from rigidBody->body_.
    std::vector<RigidBody*> rigidBodies = TakeWaiting(unbuiltBodies_);
    for (RigidBody* rigidBody : rigidBodies) {
        if (rigidBody->world_ == this && rigidBody->body_ == nullptr) {
            PhysicsBody& body = CreateBody(rigidBody->Object(), rigidBody->settings_.type);
            body.rigidBody = rigidBody;
            rigidBody->body_ = &body;
            rigidBody->ApplySettings(*body.solid);
        }
    }
    std::vector<Collider*> colliders = TakeWaiting(unbuiltColliders_);
    std::vector<PhysicsBody*> stale;  // own bodies of colliders that moved onto a RigidBody
    for (Collider* collider : colliders) {
        PhysicsBody* before = collider->body_;
        PhysicsBody* target = nullptr;
        // Picks the host: a RigidBody at or above the collider, else the static body it already
        // owns, else a new one. A wheel built alone stands on its own body; once its car gains a
        // RigidBody, the first branch wins and the old body goes stale.
        if (RigidBody* rigidBody = RigidBodyOf(*collider)) {
            target = rigidBody->body_;
        } else if (collider->body_ != nullptr && collider->body_->ownCollider == collider) {
            target = collider->body_;
        } else {
            target = &CreateBody(collider->Object(), BodyType::Static);
            target->ownCollider = collider;
        }
        // An unchanged collider keeps its fixture. Replacing it would end its contacts, and they
        // would begin again as new collisions.
        if (target != collider->body_ || collider->shapeDirty_) {
            Detach(*collider);
            Attach(*collider, *target);
        }
        if (before != nullptr && before != target && before->ownCollider == collider) {
            stale.push_back(before);
        }
    }
    // Bodies are destroyed in the order they stand in bodies_, not in the order their colliders
    // were handled.
    std::sort(stale.begin(), stale.end(), [this](const PhysicsBody* a, const PhysicsBody* b) {
        return bodies_.PlaceOf(*a) < bodies_.PlaceOf(*b);
    });
    for (PhysicsBody* body : stale) {
        DestroyBody(*body);
    }
}

// The nearest active RigidBody of this world on the collider's object or above it.
RigidBody* PhysicsWorld::RigidBodyOf(const Collider& collider) const {
    for (SceneObject* object = &collider.Object(); object != nullptr; object = object->Parent()) {
        RigidBody* rigidBody = object->GetBehaviour<RigidBody>();
        // A RigidBody that is inactive or belongs to the other world does not end the search.
        if (rigidBody != nullptr && rigidBody->world_ == this) {
            return rigidBody;
        }
    }
    return nullptr;
}

PhysicsBody& PhysicsWorld::CreateBody(SceneObject& object, BodyType type) {
    const Transform& transform = object.GetTransform();
    auto body = std::make_unique<PhysicsBody>();
    body->object = &object;
    body->type = type;
    // Remembering the starting pose keeps Follow from taking it for a move.
    body->position = transform.Position();
    body->rotation = transform.Rotation();
    b2BodyDef def;
    def.type = ToB2(type);
    def.position = ToB2(plane_.Flatten(body->position));
    def.angle = plane_.Angle(body->rotation);
    body->solid = world_->CreateBody(&def);
    // Taken before the move below; the body lives on the heap, so the reference stays good while
    // bodies_ owns it.
    PhysicsBody& ref = *body;
    bodies_.Append(std::move(body));
    return ref;
}

// The colliders it carried are built again, on other bodies, before the next step.
void PhysicsWorld::DestroyBody(PhysicsBody& body) {
    for (Collider* collider : body.colliders) {
        collider->fixture_ = nullptr;  // destroyed with the body
        // The null body_ is enough to have Resolve attach the collider again, even though its
        // shape is not marked dirty.
        collider->body_ = nullptr;
        Rebuild(*collider);
    }
    if (body.rigidBody != nullptr) {
        body.rigidBody->body_ = nullptr;
    }
    world_->DestroyBody(body.solid);
    if (body.sensors != nullptr) {
        world_->DestroyBody(body.sensors);
    }
    // Comes last, since body may be gone once bodies_ gives it up.
    bodies_.Take(body);
}

void PhysicsWorld::Attach(Collider& collider, PhysicsBody& body) {
    // The shape is placed from the transforms, so the body must stand where its transform
    // is: a body built early (its mass set before its object was placed) has not moved yet.
    if (body.type != BodyType::Kinematic) {
        // Kinematic bodies are left out because Follow would hand them a velocity for the coming
        // step.
        Follow(body);
    }
    collider.body_ = &body;
    collider.bodyIndex_ = body.colliders.size();
    body.colliders.push_back(&collider);
    collider.shapeDirty_ = false;
    b2Body* host = body.solid;
    if (collider.IsTrigger() && body.type != BodyType::Dynamic) {
        // Made with the first trigger and kept until the body is destroyed. It starts with the
        // solid's pose and velocity so that both move together, and without gravity so that it
        // does not fall away in a 2D world that has some.
        if (body.sensors == nullptr) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.gravityScale = 0.0f;
            def.position = body.solid->GetPosition();
            def.angle = body.solid->GetAngle();
            def.linearVelocity = body.solid->GetLinearVelocity();
            def.angularVelocity = body.solid->GetAngularVelocity();
            body.sensors = world_->CreateBody(&def);
        }
        host = body.sensors;
    }
    collider.fixture_ = collider.CreateFixture(*host, plane_);
    if (body.rigidBody != nullptr) {
        // Box2D recomputes a body's mass from its fixtures when these change, which would
        // overwrite a mass set by the RigidBody.
        body.rigidBody->ApplyMass(*body.solid);
    }
}

void PhysicsWorld::Detach(Collider& collider) {
    if (collider.body_ == nullptr) {
        return;
    }
    std::vector<Collider*>& carried = collider.body_->colliders;
    // Fills the gap with the last entry to avoid shifting the rest. Detaching index 0 of three
    // moves index 2 to 0 and corrects its bodyIndex_; detaching the last one copies it onto itself
    // before the pop.
    carried[collider.bodyIndex_] = carried.back();
    carried[collider.bodyIndex_]->bodyIndex_ = collider.bodyIndex_;
    carried.pop_back();
    if (collider.fixture_ != nullptr) {
        // Asks the fixture for its body, as a trigger may sit on the sensors twin and not on the
        // solid.
        collider.fixture_->GetBody()->DestroyFixture(collider.fixture_);
        collider.fixture_ = nullptr;
        if (collider.body_->rigidBody != nullptr) {
            collider.body_->rigidBody->ApplyMass(*collider.body_->solid);
        }
    }
    collider.body_ = nullptr;
}

// ---- stepping

void PhysicsWorld::Step() {
    Resolve();
    if (bodies_.Empty()) {
        return;
    }
    {
        decltype(bodies_)::Hold hold(bodies_);
        for (std::size_t i = 0; i < bodies_.SlotCount(); ++i) {
            if (const auto& body = bodies_.SlotAt(i)) {
                Follow(*body);
            }
        }
        // Raise is called from inside this step and compares with the chain pairs of the step
        // before, so NoteChainContacts has to wait until it returns.
        world_->Step(static_cast<float>(Engine::kFixedStep), kVelocityIterations,
                     kPositionIterations);
        NoteChainContacts();
        for (std::size_t i = 0; i < bodies_.SlotCount(); ++i) {
            if (const auto& body = bodies_.SlotAt(i)) {
                WriteBack(*body);
            }
        }
    }
    // Contact steps may remove bodies and inject contacts; the list is taken first.
    for (const Raised& raised : std::exchange(raised_, {})) {
        // Transforms are already written back, so behaviours see the poses this step produced.
        Deliver(raised);
    }
}

// Takes up what game code did to the transform since the last step.
void PhysicsWorld::Follow(PhysicsBody& body) {
    const Transform& transform = body.object->GetTransform();
    Vec3 position = transform.Position();
    Quat rotation = transform.Rotation();
    // A kinematic body goes on even when unmoved: its velocity from the last step must be brought
    // to zero, or it would glide past its transform.
    if (body.type != BodyType::Kinematic && position == body.position &&
        SameRotation(rotation, body.rotation)) {
        return;
    }
    body.position = position;
    body.rotation = rotation;
    Vec2 target = plane_.Flatten(position);
    float angle = plane_.Angle(rotation);
    if (body.type == BodyType::Kinematic) {
        Drive(body, target, angle);
    } else {
        Teleport(body, target, angle);
    }
}

// Moves a kinematic body to its transform's pose over one step, so the bodies in its way
// are pushed and see the contact. Jumps longer than Box2D moves in a step are teleports.
void PhysicsWorld::Drive(PhysicsBody& body, Vec2 position, float angle) {
    // Measured from where Box2D has the body, not from the last transform, so small errors are
    // made good in the next step instead of adding up.
    b2Vec2 shift = ToB2(position) - body.solid->GetPosition();
    // From 3.0 to -3.0 radians the raw difference is -6.0; the remainder is about 0.28, a small
    // turn onward instead of nearly a full one back.
    float turn = std::remainder(angle - body.solid->GetAngle(), kTwoPi);
    if (shift.LengthSquared() > b2_maxTranslationSquared || std::abs(turn) > b2_maxRotation) {
        Teleport(body, position, angle);
        // The body already stands at its target, and a velocity left from an earlier step would
        // carry it beyond.
        body.solid->SetLinearVelocity({0.0f, 0.0f});
        body.solid->SetAngularVelocity(0.0f);
    } else {
        // Velocity is distance over step time: with a step of 0.02 s, a shift of 0.1 needs 5 units
        // per second.
        auto perStep = static_cast<float>(1.0 / Engine::kFixedStep);
        body.solid->SetLinearVelocity(perStep * shift);
        body.solid->SetAngularVelocity(perStep * turn);
    }
    if (body.sensors != nullptr) {
        // Read from the solid, so it fits both branches above. Placing the twin anew keeps it from
        // drifting, as Box2D integrates it separately.
        body.sensors->SetTransform(body.solid->GetPosition(), body.solid->GetAngle());
        body.sensors->SetLinearVelocity(body.solid->GetLinearVelocity());
        body.sensors->SetAngularVelocity(body.solid->GetAngularVelocity());
    }
}

void PhysicsWorld::Teleport(PhysicsBody& body, Vec2 position, float angle) {
    // Changes the pose alone; a dynamic body keeps its velocity.
    body.solid->SetTransform(ToB2(position), angle);
    if (body.type != BodyType::Static) {
        // SetTransform does not wake a body, and one left asleep would be skipped by WriteBack.
        body.solid->SetAwake(true);
    }
    if (body.sensors != nullptr) {
        body.sensors->SetTransform(ToB2(position), angle);
        body.sensors->SetAwake(true);
    }
}

void PhysicsWorld::WriteBack(PhysicsBody& body) {
    // Static and kinematic bodies take their pose from the transform, so there is nothing to bring
    // back.
    if (body.type != BodyType::Dynamic || !body.solid->IsAwake()) {
        return;
    }
    Transform& transform = body.object->GetTransform();
    // Box2D knows no height, so the transform's own is kept. Plane point (4, 7) at height 3
    // becomes (4, 3, 7) in the driving world and (4, 7, 3) in 2D.
    transform.Position(
        plane_.Lift(FromB2(body.solid->GetPosition()), plane_.Height(transform.Position())));
    Quat rotation = transform.Rotation();
    // Box2D's angle grows past full turns while Angle stays within pi. With the body at 7.0 and
    // the transform at 0.6, the difference of 6.4 comes down to about 0.12. Applying just this
    // difference leaves any tilt intact.
    float turn = std::remainder(body.solid->GetAngle() - plane_.Angle(rotation), kTwoPi);
    transform.Rotation(plane_.Turn(rotation, turn));
    // Read back, so that only a change made by game code counts as a move next step.
    body.position = transform.Position();
    body.rotation = transform.Rotation();
}

// ---- contacts

// Colliders of one body never touch each other, nor do two bodies that both stay put.
bool PhysicsWorld::ShouldTouch(b2Fixture& a, b2Fixture& b) const {
    // Solid and sensors twin share one PhysicsBody, so comparing these records also keeps a body's
    // triggers from meeting its own solid fixtures.
    const PhysicsBody* bodyA = ColliderOf(a).body_;
    const PhysicsBody* bodyB = ColliderOf(b).body_;
    const auto wallsOnly = [](const PhysicsBody& body) {
        return body.rigidBody != nullptr && body.rigidBody->wallsOnly;
    };
    const auto wall = [](const PhysicsBody& body, const b2Fixture& fixture) {
        return body.type == BodyType::Static && !fixture.IsSensor();
    };
    // Tested both ways round, as Box2D may pass the pair in either order. Two walls-only dynamic
    // bodies pass through each other, and a walls-only body sets off no triggers, not even those
    // of static bodies.
    if ((wallsOnly(*bodyA) && !wall(*bodyB, b)) || (wallsOnly(*bodyB) && !wall(*bodyA, a))) {
        return false;
    }
    // The static test is needed although Box2D ignores static pairs itself: a static body's
    // triggers sit on a dynamic twin, which would otherwise report static walls.
    return bodyA != bodyB && (bodyA->type != BodyType::Static || bodyB->type != BodyType::Static);
}

// Each segment of a chain meets a body in a contact of its own.
bool PhysicsWorld::SlidesAlongChain(const b2Contact& contact) const {
    // The pair is compared in order. This works because Box2D puts the chain first in its contacts
    // with circles and polygons.
    const std::pair<const b2Fixture*, const b2Fixture*> pair{contact.GetFixtureA(),
                                                             contact.GetFixtureB()};
    return std::find(chainTouching_.begin(), chainTouching_.end(), pair) != chainTouching_.end();
}

// The pairs noted here let a body that slides from one segment to the next keep its one
// collision.
void PhysicsWorld::NoteChainContacts() {
    // Starting afresh drops pairs that have parted, so a body that left the chain raises a new
    // collision when it returns.
    chainTouching_.clear();
    for (b2Contact* contact = world_->GetContactList(); contact != nullptr;
         contact = contact->GetNext()) {
        const b2Fixture* a = contact->GetFixtureA();
        const b2Fixture* b = contact->GetFixtureB();
        // A contact exists as soon as two bounding boxes overlap, hence the test for real
        // touching.
        if (contact->IsTouching() &&
            (a->GetType() == b2Shape::e_chain || b->GetType() == b2Shape::e_chain)) {
            chainTouching_.emplace_back(a, b);
        }
    }
}

void PhysicsWorld::Raise(b2Contact& contact) {
    b2Fixture& fixtureA = *contact.GetFixtureA();
    b2Fixture& fixtureB = *contact.GetFixtureB();
    if (fixtureA.GetType() == b2Shape::e_chain || fixtureB.GetType() == b2Shape::e_chain) {
        // A body landing across two segments raises the first contact and notes the pair; the
        // second finds it noted and ends here.
        if (SlidesAlongChain(contact)) {
            return;
        }
        // Segments met at once in this step make one collision too.
        chainTouching_.emplace_back(&fixtureA, &fixtureB);
    }
    bool trigger = fixtureA.IsSensor() || fixtureB.IsSensor();
    b2Vec2 point;
    if (int count = contact.GetManifold()->pointCount; !trigger && count > 0) {
        b2WorldManifold manifold;
        contact.GetWorldManifold(&manifold);
        // Two points arise where flat sides meet, and their middle is reported: (2, 0) and (4, 0)
        // give (3, 0).
        point = count == 2 ? 0.5f * (manifold.points[0] + manifold.points[1]) : manifold.points[0];
    } else {
        // Triggers have no contact points: the middle of where the two overlap.
        const b2AABB& boxA = fixtureA.GetAABB(contact.GetChildIndexA());
        const b2AABB& boxB = fixtureB.GetAABB(contact.GetChildIndexB());
        // The overlap runs from the larger lower bound to the smaller upper one: spans 0 to 4 and
        // 3 to 9 share 3 to 4, with the middle at 3.5. The child index limits a chain's box to the
        // segment concerned.
        point = 0.5f *
                (b2Max(boxA.lowerBound, boxB.lowerBound) + b2Min(boxA.upperBound, boxB.upperBound));
    }
    SceneObject& a = ColliderOf(fixtureA).Object();
    SceneObject& b = ColliderOf(fixtureB).Object();
    // The plane point has no height, so the mean of both objects' heights stands in: 1 and 3 give
    // 2.
    float height = 0.5f * (plane_.Height(a.GetTransform().Position()) +
                           plane_.Height(b.GetTransform().Position()));
    raised_.push_back(Describe(a, b, trigger, plane_.Lift(FromB2(point), height)));
}

PhysicsWorld::Raised PhysicsWorld::Describe(SceneObject& a, SceneObject& b, bool trigger,
                                            Vec3 point) const {
    // Weak references keep a queued contact from prolonging an object's life, while tags and
    // layers are stored as values.
    return {a.weak_from_this(), b.weak_from_this(), a.Tag(), b.Tag(),
            a.Layer(),          b.Layer(),          trigger, point};
}

void PhysicsWorld::Deliver(const Raised& raised) const {
    // The locks are held through both deliveries, so a step run for one side cannot free the other
    // midway. If either object is already gone, neither side hears of the contact.
    std::shared_ptr<SceneObject> a = raised.a.lock();
    std::shared_ptr<SceneObject> b = raised.b.lock();
    if (a == nullptr || b == nullptr) {
        return;
    }
    ContactDelivery::Kind kind = raised.trigger ? triggerKind_ : collisionKind_;
    ContactDelivery::Deliver(*a, {Handle(raised.b, *b), raised.tagB, raised.layerB, raised.point},
                             kind);
    ContactDelivery::Deliver(*b, {Handle(raised.a, *a), raised.tagA, raised.layerA, raised.point},
                             kind);
}

// Both sides learn the other's tag and layer as they were when the contact came.
void PhysicsWorld::DeliverBetween(SceneObject& a, SceneObject& b, bool trigger, Vec3 point) const {
    const ContactDelivery::Kind kind = trigger ? triggerKind_ : collisionKind_;
    // Both contacts are filled in before the first delivery, since a step on `a` may change its
    // tag or layer before `b` is told.
    const Contact toA{Handle(b.weak_from_this(), b), b.Tag(), b.Layer(), point};
    const Contact toB{Handle(a.weak_from_this(), a), a.Tag(), a.Layer(), point};
    ContactDelivery::Deliver(a, toA, kind);
    ContactDelivery::Deliver(b, toB, kind);
}

// ---- the 2D world

Vec2 Physics2D::Gravity() const {
    return FromB2(World().GetGravity());
}

void Physics2D::Gravity(Vec2 gravity) {
    // Takes effect from the next step on; Box2D does not wake sleeping bodies for it.
    World().SetGravity(ToB2(gravity));
}

}  // namespace engine
