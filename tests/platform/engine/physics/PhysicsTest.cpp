/*
 * Runs small physics scenes and checks which contact steps the objects receive, in what order and
 * how often, and where bodies end up. A scene is put together through World, whose dimension picks
 * the driving plane or the 2D one, and ContactLog behaviours turn the contacts into strings that
 * are compared with the expected list. Comparing whole lists makes a repeated or stray contact
 * fail as surely as a lost one. Frames last exactly one fixed step of 0.02 s, so distances follow
 * from step counts: 5 units/s is 0.1 unit a step.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/physics/RigidBody.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/scene/SceneObject.h"

namespace {

using engine::BodyType;
using engine::Contact;
using engine::Dimension;
using engine::SceneObject;
using engine::Vec3;
using Entries = std::vector<std::string>;

/// Notes "<step> <other object> <other tag> <other layer>" for each contact step.
class ContactLog : public engine::Behaviour {
  public:
    Entries entries;
    // Runs after the entry has been stored, so a callback that removes or retags objects cannot
    // alter what was noted. Left empty, it is skipped.
    std::function<void()> afterContact;

  protected:
    void OnCollisionBegin(const Contact& contact) override { Note("collision", contact); }
    void OnZoneEntered(const Contact& contact) override { Note("trigger", contact); }
    void OnCollisionBegin2D(const Contact& contact) override { Note("collision2D", contact); }
    void OnZoneEntered2D(const Contact& contact) override { Note("trigger2D", contact); }

  private:
    void Note(const std::string& step, const Contact& contact) {
        // The tag and layer come from the contact itself, not from the other object, so the entry
        // shows what the contact carried even if the object has been retagged since. The name is
        // read from the object.
        entries.push_back(step + " " + contact.other->Name() + " " + contact.otherTag + " " +
                          std::to_string(contact.otherLayer));
        if (afterContact) {
            afterContact();
        }
    }
};

const char* Name(Dimension world) {
    return world == Dimension::TwoD ? "2D" : "3D";
}

/// A point of the world's plane: (u, 0, v) in the driving world, (u, v, 0) in 2D.
Vec3 At(Dimension world, float u, float v) {
    // Height 0 puts the point on the plane itself. At(TwoD, 0, 5) gives (0, 5, 0) and At(ThreeD,
    // 0, 5) gives (0, 0, 5), which lets one test body serve both worlds.
    return engine::PlaneMapping(world).Lift({u, v}, 0.0f);
}

/// An engine with helpers that build physics objects, stepped one fixed step per frame.
struct World {
    engine::Engine engine;
    Dimension dimension = Dimension::ThreeD;

    explicit World(Dimension world = Dimension::ThreeD) : dimension(world) {}

    SceneObject& Object(const std::string& name, const std::string& tag, Vec3 position,
                        SceneObject* parent = nullptr) {
        SceneObject& object = engine.CreateObject(name, parent);
        object.Tag(tag);
        object.GetTransform().Position(position);
        return object;
    }
    engine::RigidBody& Body(SceneObject& object, BodyType type) {
        // The batch lives until the function returns, so it covers the type and world settings as
        // well as the adding of the body.
        engine::Engine::Batch batch(engine);
        auto& body = object.AddBehaviour<engine::RigidBody>();
        body.Type(type);
        body.World(dimension);
        return body;
    }
    // Adds a collider of the given shape in this world's dimension. The object needs no body of
    // its own: without one the collider stands as static scenery, and below an object that has a
    // body it joins that body.
    template <class Shape>
    Shape& Collider(SceneObject& object, bool trigger = false) {
        engine::Engine::Batch batch(engine);
        auto& collider = object.AddBehaviour<Shape>();
        collider.World(dimension);
        collider.IsTrigger(trigger);
        return collider;
    }
    engine::BoxCollider& Box(SceneObject& object, Vec3 size, bool trigger = false) {
        auto& box = Collider<engine::BoxCollider>(object, trigger);
        box.Size(size);
        return box;
    }
    ContactLog& Log(SceneObject& object) { return object.AddBehaviour<ContactLog>(); }
    // Looks up the physics world of this scene's own dimension, so body counts and injected
    // contacts concern the same world the helpers build in.
    engine::PhysicsWorld& Module() { return engine::PhysicsWorld::Of(engine, dimension); }
    void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            engine.StepFrame(engine::Engine::kFixedStep);
        }
    }
    /// The step names of this world: "collision"/"trigger", with "2D" in a 2D world.
    std::string Step(const std::string& name) const {
        return dimension == Dimension::TwoD ? name + "2D" : name;
    }
};

class Physics : public ::testing::Test {
  protected:
    // Tests that loop over these build a fresh World on each pass, so no object or log entry
    // carries over from one dimension to the other.
    static constexpr Dimension kWorlds[] = {Dimension::ThreeD, Dimension::TwoD};
};

TEST_F(Physics, KinematicBoxDrivenIntoTriggerEntersOnceOnBoth) {
    for (Dimension dimension : kWorlds) {
        SCOPED_TRACE(Name(dimension));
        World world(dimension);
        SceneObject& zone = world.Object("zone", "Finished", At(dimension, 0, 5));
        world.Box(zone, {2, 2, 2}, true);
        ContactLog& zoneLog = world.Log(zone);
        // Scenery that stays put never enters a zone that stays put.
        world.Box(world.Object("kerb", "Untagged", At(dimension, 1, 5)), {1, 1, 1});
        SceneObject& car = world.Object("car", "Player", At(dimension, 0, 0));
        car.Layer(8);
        world.Body(car, BodyType::Kinematic);
        world.Box(car, {1, 1, 1});
        ContactLog& carLog = world.Log(car);

        // Through the zone along the plane's second axis and out of it again.
        for (int i = 0; i <= 100; ++i) {
            // The car is placed by hand, 0.1 unit a step from 0 to 10. With half sizes 1 and 0.5
            // it overlaps the zone from about 3.5 to 6.5, some thirty steps in a row, yet one
            // entry is expected.
            car.GetTransform().Position(At(dimension, 0, 0.1f * static_cast<float>(i)));
            world.Steps(1);
        }

        // The kerb is missing here although it lies right beside the car's path: a solid kinematic
        // body raises no contact with solid scenery.
        EXPECT_EQ(carLog.entries, Entries{world.Step("trigger") + " zone Finished 0"});
        EXPECT_EQ(zoneLog.entries, Entries{world.Step("trigger") + " car Player 8"});
    }
}

TEST_F(Physics, DynamicBodyHittingStaticWallCollidesOnceOnBoth) {
    for (Dimension dimension : kWorlds) {
        SCOPED_TRACE(Name(dimension));
        World world(dimension);
        SceneObject& wall = world.Object("wall", "Wall", At(dimension, 0, 5));
        world.Box(wall, {10, 1, 1});
        ContactLog& wallLog = world.Log(wall);
        SceneObject& ball = world.Object("ball", "Player", At(dimension, 0, 0));
        world.Collider<engine::CircleCollider>(ball);  // before its body: it still joins it
        world.Body(ball, BodyType::Dynamic).Velocity(At(dimension, 0, 10));
        ContactLog& ballLog = world.Log(ball);

        // In 60 steps, or 1.2 s, an unhindered ball would travel 12 units, well beyond the wall at
        // 5, so the stop position checked below can only come from the collision.
        world.Steps(60);

        EXPECT_EQ(ballLog.entries, Entries{world.Step("collision") + " wall Wall 0"});
        EXPECT_EQ(wallLog.entries, Entries{world.Step("collision") + " ball Player 0"});
        // Stopped by the wall's face at 4.5, less the radius.
        Vec3 stop = ball.GetTransform().Position();
        EXPECT_NEAR(engine::PlaneMapping(dimension).Flatten(stop).y, 4.0f, 0.05f);
    }
}

TEST_F(Physics, TriggersSeeEveryOtherBodyAndSolidsNeedADynamicOne) {
    // One pairing of a moving and a standing object. A trigger on either side is enough for a
    // trigger step, while two solids need a dynamic body between them to collide.
    struct Case {
        const char* name;
        BodyType moverType;
        bool moverTrigger;
        bool postHasBody;  // a kinematic body standing still, else a collider on its own
        bool postTrigger;
        const char* step;  // on both objects; nullptr when they never touch
    };
    const Case cases[] = {
        {"kinematic into static trigger", BodyType::Kinematic, false, false, true, "trigger"},
        {"kinematic trigger into static", BodyType::Kinematic, true, false, false, "trigger"},
        {"kinematic trigger into static trigger", BodyType::Kinematic, true, false, true,
         "trigger"},
        {"kinematic trigger into kinematic", BodyType::Kinematic, true, true, false, "trigger"},
        {"kinematic into static", BodyType::Kinematic, false, false, false, nullptr},
        {"kinematic into kinematic", BodyType::Kinematic, false, true, false, nullptr},
        {"dynamic into kinematic", BodyType::Dynamic, false, true, false, "collision"},
        {"dynamic trigger into static", BodyType::Dynamic, true, false, false, "trigger"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        SceneObject& post = world.Object("post", "Post", {0, 0, 5});
        if (c.postHasBody) {
            world.Body(post, BodyType::Kinematic);
        }
        world.Box(post, {1, 1, 1}, c.postTrigger);
        ContactLog& postLog = world.Log(post);
        SceneObject& mover = world.Object("mover", "Player", {0, 0, 0});
        auto& body = world.Body(mover, c.moverType);
        world.Box(mover, {1, 1, 1}, c.moverTrigger);
        ContactLog& moverLog = world.Log(mover);
        // Carries the dynamic movers at 5 units/s. Kinematic movers are placed by hand in the loop
        // at the same pace, 0.1 unit per 0.02 s, so both kinds reach the post at about the same
        // step.
        body.Velocity({0, 0, 5});

        // Through the post and past it, 10 units in 2 s.
        for (int i = 1; i <= 100; ++i) {
            if (c.moverType == BodyType::Kinematic) {
                mover.GetTransform().Position({0, 0, 0.1f * static_cast<float>(i)});
            }
            world.Steps(1);
        }

        const Entries none;
        // The null check has to come before the string is built, since constructing a std::string
        // from a null pointer is undefined.
        EXPECT_EQ(moverLog.entries, c.step ? Entries{std::string(c.step) + " post Post 0"} : none);
        EXPECT_EQ(postLog.entries,
                  c.step ? Entries{std::string(c.step) + " mover Player 0"} : none);
    }
}

// The prize wheel's geometry: wedge-shaped trigger segments on a turning wheel, a pointer
// standing above its centre.
TEST_F(Physics, TurningWheelBringsItsSegmentsUnderThePointerInTurn) {
    World world(Dimension::TwoD);
    SceneObject& wheel = world.Object("wheel", "Untagged", {});
    world.Body(wheel, BodyType::Kinematic);
    constexpr int kSegments = 8;
    constexpr float kDegrees = 360.0f / kSegments;
    std::vector<ContactLog*> segmentLogs;
    for (int i = 0; i < kSegments; ++i) {
        SceneObject& segment = world.Object("segment" + std::to_string(i), "Untagged", {}, &wheel);
        // Segments are laid out clockwise by the negative angle while the wheel turns the positive
        // way, so segment i comes under the pointer after 45 * i degrees. That is why they are
        // expected in rising order.
        segment.GetTransform().LocalEuler({0, 0, -kDegrees * static_cast<float>(i)});
        // A wedge about the upward axis, a little narrower than its share of the wheel.
        auto& wedge = world.Collider<engine::PolygonCollider>(segment, true);
        // Half the opening angle in radians: 45 / 2 - 1 = 21.5 degrees. The outer corners then lie
        // about 4.65 above the centre, beyond the pointer at 4, so a wedge covers the pointer
        // whenever it is turned upward.
        const float half = (kDegrees / 2 - 1) * std::numbers::pi_v<float> / 180;
        wedge.Points({{0, 0},
                      {5 * std::sin(half), 5 * std::cos(half)},
                      {-5 * std::sin(half), 5 * std::cos(half)}});
        segmentLogs.push_back(&world.Log(segment));
    }
    SceneObject& pointer = world.Object("pointer", "Pointer", {0, 4, 0});
    world.Collider<engine::CircleCollider>(pointer).Radius(0.1f);
    ContactLog& pointerLog = world.Log(pointer);

    // A turn and a quarter, 3.6 degrees a step.
    for (int step = 1; step <= 125; ++step) {
        wheel.GetTransform().Euler({0, 0, 3.6f * static_cast<float>(step)});
        world.Steps(1);
    }

    Entries expected;
    // 125 steps of 3.6 degrees make 450 degrees, or ten shares of 45. Counting the segment that
    // starts under the pointer gives eleven entries, the last from segment 10 - 8 = 2.
    for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 0, 1, 2}) {
        expected.push_back("trigger2D segment" + std::to_string(i) + " Untagged 0");
    }
    EXPECT_EQ(pointerLog.entries, expected);
    EXPECT_EQ(segmentLogs[0]->entries,
              Entries(2, "trigger2D pointer Pointer 0"));  // at rest, and after a full turn
    EXPECT_EQ(segmentLogs[3]->entries, Entries{"trigger2D pointer Pointer 0"});
    // The eight segments share the wheel's body. The second one counted belongs to the pointer,
    // whose collider has no RigidBody behaviour.
    EXPECT_EQ(world.Module().BodyCount(), 2u);
}

TEST_F(Physics, DynamicBodyWritesItsPoseBack) {
    for (Dimension dimension : kWorlds) {
        SCOPED_TRACE(Name(dimension));
        World world(dimension);
        engine::PlaneMapping plane(dimension);
        SceneObject& puck = world.Object("puck", "Untagged", plane.Lift({1, 1}, 2.0f));
        auto& body = world.Body(puck, BodyType::Dynamic);
        body.Velocity(plane.Lift({3, 4}, 7.0f));  // the part off the plane is ignored
        world.Collider<engine::CircleCollider>(puck);

        // A bar that starts at 30 degrees and turns a quarter turn about the normal sweeps
        // the zone half-way round in the sense its transform turns, not the other one.
        auto aboutNormal = [&](float degrees) {
            return dimension == Dimension::TwoD ? Vec3{0, 0, degrees} : Vec3{0, degrees, 0};
        };
        // Gives the offset of a point 3 units along the bar at the given angle. The bar reaches 4
        // units from its centre, so it sweeps over a small zone placed there.
        auto halfWay = [&](float degrees) {
            return engine::Quat::FromEuler(aboutNormal(degrees)).Rotate({3, 0, 0});
        };
        // Stands at (20, 20), far from the puck, which travels only from (1, 1) to (4, 5).
        SceneObject& bar = world.Object("bar", "Untagged", At(dimension, 20, 20));
        bar.GetTransform().Euler(aboutNormal(30.0f));
        world.Body(bar, BodyType::Dynamic).AngularVelocity(90.0f);
        world.Box(bar, {8, 0.4f, 0.4f});
        ContactLog& barLog = world.Log(bar);
        // In one second the bar goes from 30 to 120 degrees and passes 75 on the way. Turned the
        // wrong way it would end at -60 and pass -15, so the zone it enters reveals the sense of
        // the turn.
        for (auto [name, degrees] : {std::pair{"ahead", 75.0f}, std::pair{"behind", -15.0f}}) {
            world.Box(
                world.Object(name, "Untagged", bar.GetTransform().Position() + halfWay(degrees)),
                {0.5f, 0.5f, 0.5f}, true);
        }

        world.Steps(50);

        Vec3 position = puck.GetTransform().Position();
        EXPECT_NEAR(plane.Flatten(position).x, 4.0f, 1e-3f);
        EXPECT_NEAR(plane.Flatten(position).y, 5.0f, 1e-3f);
        // Compared exactly: the body moves within the plane, so the height of 2 must come back
        // untouched rather than be recomputed or reset to 0.
        EXPECT_EQ(plane.Height(position), 2.0f);
        EXPECT_NEAR(body.Velocity().x, 3.0f, 1e-4f);
        Vec3 euler = bar.GetTransform().Euler();
        EXPECT_NEAR(dimension == Dimension::TwoD ? euler.z : euler.y, 120.0f, 0.01f);
        EXPECT_EQ(barLog.entries, Entries{world.Step("trigger") + " ahead Untagged 0"});
    }
}

TEST_F(Physics, KinematicBodyPushesDynamicBodyItDrivesInto) {
    World world;
    SceneObject& truck = world.Object("truck", "Traffic", {0, 0, 0});
    auto& truckBody = world.Body(truck, BodyType::Kinematic);
    world.Box(truck, {2, 1, 2});
    SceneObject& ball = world.Object("ball", "Player", {0, 0, 3});
    auto& ballBody = world.Body(ball, BodyType::Dynamic);
    world.Collider<engine::CircleCollider>(ball);
    ContactLog& ballLog = world.Log(ball);

    // The truck gets no velocity here; it is moved by position alone. The 5 units/s read from its
    // body afterwards follow from 0.1 unit per 0.02 s step, and the ball must take up that same
    // speed.
    for (int i = 1; i <= 50; ++i) {
        truck.GetTransform().Position({0, 0, 0.1f * static_cast<float>(i)});
        world.Steps(1);
    }

    EXPECT_EQ(ballLog.entries, Entries{"collision truck Traffic 0"});
    EXPECT_GT(ball.GetTransform().Position().z, 6.4f);  // ahead of the truck's front at 6
    // Pushed along at the truck's speed, not just shoved out of its way.
    EXPECT_NEAR(truckBody.Velocity().z, 5.0f, 1e-3f);
    EXPECT_NEAR(ballBody.Velocity().z, 5.0f, 0.1f);
}

TEST_F(Physics, BehaviourThatEndsItsObjectInAContactStepGetsNoMoreOfThatStep) {
    struct Case {
        const char* name;
        std::function<void(SceneObject&)> end;
    };
    const Case cases[] = {
        {"deactivated", [](SceneObject& object) { object.SetSwitchedOn(false); }},
        {"removed", [](SceneObject& object) { object.Remove(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        // The car starts inside two zones, so both entries are raised by the first step.
        SceneObject& left = world.Object("left", "Zone", {-0.5f, 0, 0});
        SceneObject& right = world.Object("right", "Zone", {0.5f, 0, 0});
        for (SceneObject* zone : {&left, &right}) {
            world.Box(*zone, {1, 1, 1}, true);
        }
        ContactLog& leftLog = world.Log(left);
        ContactLog& rightLog = world.Log(right);
        SceneObject& car = world.Object("car", "Player", {0, 0, 0});
        world.Body(car, BodyType::Dynamic);
        world.Box(car, {1, 1, 1});
        // Counted outside the behaviours, which a removal takes away.
        int quitterContacts = 0;
        int bystanderContacts = 0;
        // The two logs sit on the same car. The first one ends the car during its first contact,
        // so neither the second log nor the entry for the other zone may reach a behaviour of the
        // car afterwards.
        world.Log(car).afterContact = [&] {
            ++quitterContacts;
            c.end(car);
        };
        world.Log(car).afterContact = [&] { ++bystanderContacts; };

        world.Steps(10);

        EXPECT_EQ(quitterContacts, 1);
        EXPECT_EQ(bystanderContacts, 0);
        // The zones are still told of the car, both of them, although it was switched off or
        // removed while the contacts were being handed out.
        EXPECT_EQ(leftLog.entries, Entries{"trigger car Player 0"});
        EXPECT_EQ(rightLog.entries, Entries{"trigger car Player 0"});
    }
}

TEST_F(Physics, InjectedContactsReachBothObjectsAtOnce) {
    struct Case {
        Dimension world;
        bool trigger;
        const char* step;
    };
    const Case cases[] = {
        {Dimension::ThreeD, false, "collision"},
        {Dimension::ThreeD, true, "trigger"},
        {Dimension::TwoD, false, "collision2D"},
        {Dimension::TwoD, true, "trigger2D"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        World world(c.world);
        SceneObject& gate = world.Object("gate", "Finished", {});
        gate.Layer(3);
        ContactLog& gateLog = world.Log(gate);
        SceneObject& car = world.Object("car", "Player", {});
        ContactLog& carLog = world.Log(car);
        // Nothing here has a collider or a body; the contact is handed straight to the physics
        // world. The entries are checked without stepping a frame, so delivery must be finished
        // when the call returns.
        auto inject = [&] {
            if (c.trigger) {
                world.Module().InjectTrigger(gate, car);
            } else {
                world.Module().InjectCollision(gate, car);
            }
        };

        inject();
        EXPECT_EQ(gateLog.entries, Entries{std::string(c.step) + " car Player 0"});
        EXPECT_EQ(carLog.entries, Entries{std::string(c.step) + " gate Finished 3"});

        // A switched-off object hears nothing, but its partner is still told: the gate's log grows
        // to two entries while the car's stays at one.
        car.SetSwitchedOn(false);
        inject();
        EXPECT_EQ(gateLog.entries.size(), 2u);
        EXPECT_EQ(carLog.entries.size(), 1u);
        EXPECT_EQ(world.Module().BodyCount(), 0u);
    }
}

// A contact step that adds a listener to its own object and retags both objects: the new
// listener hears the next contact only, and the other side still learns the tag the
// contact came with.
TEST_F(Physics, ContactStepsThatAddListenersAndRetagSeeTheContactAsItCame) {
    World world;
    SceneObject& gate = world.Object("gate", "Finished", {});
    SceneObject& car = world.Object("car", "Player", {});
    ContactLog& gateLog = world.Log(gate);
    ContactLog& carLog = world.Log(car);
    ContactLog* added = nullptr;
    gateLog.afterContact = [&] {
        // Limits the change to the first contact. Without this check the second contact would add
        // one more listener and move the pointer away from the one under test.
        if (added == nullptr) {
            added = &world.Log(gate);
            gate.Tag("Open");
            car.Tag("Through");
        }
    };

    world.Module().InjectCollision(gate, car);
    ASSERT_NE(added, nullptr);
    EXPECT_TRUE(added->entries.empty());
    // The gate was renamed to "Open" while this contact was being delivered, yet the car must read
    // the tag from before. The new tag shows up with the next injection.
    EXPECT_EQ(carLog.entries, Entries{"collision gate Finished 0"});

    world.Module().InjectCollision(gate, car);
    EXPECT_EQ(added->entries, Entries{"collision car Through 0"});
    EXPECT_EQ(carLog.entries.back(), "collision gate Open 0");
}

TEST_F(Physics, RemovedObjectTakesItsBodyAlong) {
    World world;
    SceneObject& wall = world.Object("wall", "Wall", {0, 0, 5});
    world.Box(wall, {10, 1, 1});
    SceneObject& ball = world.Object("ball", "Player", {0, 0, 0});
    world.Body(ball, BodyType::Dynamic).Velocity({0, 0, 10});
    world.Collider<engine::CircleCollider>(ball);
    ContactLog& ballLog = world.Log(ball);
    world.Steps(1);
    // The wall counts as a body although it has only a collider. This step also makes sure it is
    // in the physics world before it is removed, so the later count of 1 shows that it was taken
    // out.
    EXPECT_EQ(world.Module().BodyCount(), 2u);

    wall.Remove();
    world.Steps(60);

    EXPECT_EQ(world.Module().BodyCount(), 1u);
    EXPECT_TRUE(ballLog.entries.empty());
    // At 10 units/s the 61 steps carry the ball about 12 units. Had the wall's shape stayed
    // behind, the ball would have stopped near 4.
    EXPECT_GT(ball.GetTransform().Position().z, 10.0f);
}

TEST_F(Physics, BoxTurnedIntoTriggerLetsBodiesThrough) {
    World world;
    SceneObject& gate = world.Object("gate", "Gate", {0, 0, 5});
    auto& box = world.Box(gate, {10, 1, 1});
    SceneObject& ball = world.Object("ball", "Player", {0, 0, 0});
    world.Body(ball, BodyType::Dynamic).Velocity({0, 0, 10});
    world.Collider<engine::CircleCollider>(ball);
    ContactLog& ballLog = world.Log(ball);
    // One step with the box still solid, so that the change below applies to a shape already in
    // the physics world and not to one about to be created.
    world.Steps(1);

    box.IsTrigger(true);
    world.Steps(60);

    EXPECT_EQ(ballLog.entries, Entries{"trigger gate Gate 0"});
    EXPECT_GT(ball.GetTransform().Position().z, 10.0f);
}

TEST_F(Physics, ChildColliderRidesOnItsParentsBody) {
    for (BodyType type : {BodyType::Dynamic, BodyType::Kinematic}) {
        SCOPED_TRACE(type == BodyType::Dynamic ? "dynamic" : "kinematic");
        World world;
        SceneObject& wall = world.Object("wall", "Wall", {0, 0, 10});
        world.Box(wall, {10, 1, 1});
        ContactLog& wallLog = world.Log(wall);
        SceneObject& car = world.Object("car", "Player", {0, 0, 0});
        world.Body(car, type).Velocity({0, 0, 5});
        world.Box(car, {1, 1, 1});
        ContactLog& carLog = world.Log(car);
        // Overlaps the car's own box, which it must not report.
        SceneObject& nose = world.Object("nose", "Sensor", {0, 0, 1}, &car);
        world.Box(nose, {1, 1, 2}, true);
        ContactLog& noseLog = world.Log(nose);

        // The nose reaches the wall, the car does not.
        for (int i = 1; i <= 80; ++i) {
            // A dynamic car is carried by its velocity of 5; a kinematic one is placed by hand at
            // the same pace. Either way it ends at z = 8, with its front at 8.5, the nose's tip at
            // 10 and the wall's face at 9.5.
            if (type == BodyType::Kinematic) {
                car.GetTransform().Position({0, 0, 0.1f * static_cast<float>(i)});
            }
            world.Steps(1);
        }

        EXPECT_EQ(world.Module().BodyCount(), 2u);
        // The contact belongs to the object that carries the touching collider: the nose and the
        // wall name each other, and the car that owns the body hears nothing.
        EXPECT_EQ(noseLog.entries, Entries{"trigger wall Wall 0"});
        EXPECT_EQ(wallLog.entries, Entries{"trigger nose Sensor 0"});
        EXPECT_TRUE(carLog.entries.empty());
        EXPECT_NEAR(nose.GetTransform().Position().z, 9.0f, 1e-3f);
    }
}

TEST_F(Physics, MovedStaticZoneFindsRestingCar) {
    World world;
    SceneObject& car = world.Object("car", "Player", {0, 0, 0});
    world.Body(car, BodyType::Dynamic);
    world.Box(car, {1, 1, 1});
    SceneObject& zone = world.Object("zone", "Zone", {10, 0, 0});
    world.Box(zone, {2, 1, 2}, true);
    ContactLog& zoneLog = world.Log(zone);
    world.Steps(60);  // long enough for the car to rest

    // The zone now spans -0.5 to 1.5 in x and covers the car. Neither object has a velocity, so
    // the overlap has to be found from the zone's new position, within a single step.
    zone.GetTransform().Position({0.5f, 0, 0});
    world.Steps(1);

    EXPECT_EQ(zoneLog.entries, Entries{"trigger car Player 0"});
}

TEST_F(Physics, MassIsSetWhateverTheShape) {
    World world;
    SceneObject& crate = world.Object("crate", "Untagged", {});
    auto& body = world.Body(crate, BodyType::Dynamic);
    world.Box(crate, {3, 3, 3});
    body.Mass(4.0f);

    body.AddImpulse({2, 0, 0});

    // Impulse over mass: 2 / 4 = 0.5, whatever the size of the box. No step is run, so the impulse
    // must show in the velocity at once.
    EXPECT_NEAR(body.Velocity().x, 0.5f, 1e-5f);
}

}  // namespace
