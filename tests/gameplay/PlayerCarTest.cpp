/*
 * Puts the player car's gameplay behaviours into small scenes built in code and checks what they
 * announce, log, record and change on one another. CarScene and BoostFxScene create their objects
 * as members and wire the references in their constructors; a test then steps frames by hand or
 * injects contacts, and reads the results off the scene's members. Outcomes arrive through the
 * shared EventRelay::OnEventAction, so CarScene has to unsubscribe before it goes. The game mode
 * passes through the shared UserData and must be stored before the frame that starts the car.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "gameplay/ArrowOff.h"
#include "gameplay/DriftController.h"
#include "gameplay/EventRelay.h"
#include "gameplay/NoseFX.h"
#include "gameplay/PlayerCollision.h"
#include "gameplay/PlayerController.h"
#include "gameplay/TriggerEvent.h"
#include "platform/analytics_service/AnalyticsService.h"
#include "platform/engine/media/Camera.h"
#include "platform/engine/media/Renderer.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/physics/RigidBody.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/storage/Log.h"
#include "platform/engine/ui/UiWidgets.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/FollowCamera.h"
#include "profile/UserData.h"

namespace {

using engine::SceneObject;
using Texts = std::vector<std::string>;

// Compared as a whole string. The test that expects it stores mode 2, so the 3 at the end is not
// the number in the profile.
constexpr char kTrafficFailEvent[] = "LevelFail__Level_Level_3";

/// The player's car in a gameplay scene with a drift meter, on a manual clock, noting every
/// outcome announced as "<state> from <sender object>".
struct CarScene {
    CarScene() {
        car.Tag("Player");
        fill.FillAmount(0.0f);
        damage.FillAmount(0.0f);
        meter.filler = fill;
        meter.damageFiller = damage;
        meter.driftTarget = 1.0f;
        meter.reduceFector = 0.1f;
        // The second argument is the key under which the destructor removes this listener; the
        // lambda also holds this pointer, so both depend on the scene keeping its address.
        EventRelay::OnEventAction.Subscribe(
            [this](EventRelay::GameState state, engine::Behaviour& sender) {
                announced.push_back(std::string(EventRelay::StateName(state)) + " from " +
                                    sender.Object().Name());
            },
            this);
    }
    // A copy would refer to the first scene's objects, and its destructor would look for a
    // listener under a key that was not subscribed.
    CarScene(const CarScene&) = delete;
    CarScene& operator=(const CarScene&) = delete;
    // Runs before the members are destroyed, so no announcement can reach the list of outcomes
    // once that list is gone.
    ~CarScene() { EventRelay::OnEventAction.RemoveListenersOf(this); }

    /// Starts the car with `mode` stored in the profile.
    void Start(int mode) {
        // Stored ahead of the frame because the car takes its mode when it starts and ignores
        // later changes.
        UserData::GetUserData().ModeNumber(mode);
        engine.StepFrame(0.02);
    }
    SceneObject& Tagged(const std::string& name, const std::string& tag) {
        SceneObject& object = engine.CreateObject(name);
        object.Tag(tag);
        return object;
    }
    void Hit(SceneObject& other) { engine::Physics::Of(engine).InjectCollision(car, other); }
    // Counts exact matches among the captured names, so other events recorded along the way do not
    // disturb the result.
    int Recorded(const char* name) const {
        const auto names = events.Names();
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }

    // Both captures are declared before the engine: they are in place while the scene is built and
    // outlast its teardown.
    engine::LogCapture log;
    analytics_service::EventCapture events;
    // Must stay above the references below, whose initialisers create objects in it in declaration
    // order.
    engine::Engine engine;
    SceneObject& canvas = engine.CreateObject("Canvas");
    engine::Image& fill = engine.CreateObject("filler", &canvas).AddBehaviour<engine::Image>();
    engine::Image& damage =
        engine.CreateObject("damageFiller", &canvas).AddBehaviour<engine::Image>();
    DriftController& meter = engine.CreateObject("DriftMeter").AddBehaviour<DriftController>();
    SceneObject& car = engine.CreateObject("PlayerCar");
    PlayerController& controller = car.AddBehaviour<PlayerController>();
    PlayerCollision& collision = car.AddBehaviour<PlayerCollision>();
    Texts announced;
};

TEST(Gameplay, FinishZoneWinsOnlyOutsideFreeAndPoliceMode) {
    struct Case {
        int mode;
        bool wins;
    };
    for (const Case c : {Case{0, false}, Case{1, true}, Case{2, false}, Case{3, true}}) {
        SCOPED_TRACE(c.mode);
        CarScene scene;
        scene.Start(c.mode);
        auto& physics = engine::Physics::Of(scene.engine);
        // A trigger without the finish tag comes first, to show that touching a trigger is not
        // enough in any of the modes.
        physics.InjectTrigger(scene.Tagged("Checkpoint", "Untagged"), scene.car);
        EXPECT_TRUE(scene.announced.empty());
        physics.InjectTrigger(scene.Tagged("FinishLine", "Finished"), scene.car);
        // Comparing whole lists also catches a second announcement: mode 1 must give one entry,
        // mode 2 an empty list.
        EXPECT_EQ(scene.announced, c.wins ? Texts{"LevelComplete from PlayerCar"} : Texts{});
    }
}

TEST(Gameplay, ModeIsTheOneStoredWhenTheCarStarted) {
    CarScene scene;
    scene.Start(1);
    // Mode 0 would not win at the finish, so the win below can come only from the mode 1 read at
    // the start.
    UserData::GetUserData().ModeNumber(0);
    engine::Physics::Of(scene.engine)
        .InjectTrigger(scene.Tagged("FinishLine", "Finished"), scene.car);
    EXPECT_EQ(scene.announced, Texts{"LevelComplete from PlayerCar"});
}

// Health goes from 5 to 0 over five traffic hits without an outcome; the loss comes with the hit
// after that, and a seventh hit must not announce or record it again.
TEST(Gameplay, SixthTrafficCollisionLosesTheLevelOnce) {
    CarScene scene;
    scene.Start(2);
    SceneObject& traffic = scene.Tagged("TrafficCar", "Traffic");
    // The wall is hit first to show that a collision without the traffic tag costs no health.
    scene.Hit(scene.Tagged("Wall", "Wall"));
    EXPECT_EQ(scene.controller.Health(), 5);
    for (int hit = 0; hit < 5; ++hit) {
        scene.Hit(traffic);
    }
    EXPECT_EQ(scene.controller.Health(), 0);
    EXPECT_EQ(scene.log.Count("Reduced Health"), 5);
    EXPECT_TRUE(scene.announced.empty());
    EXPECT_EQ(scene.Recorded(kTrafficFailEvent), 0);

    scene.Hit(traffic);
    EXPECT_EQ(scene.announced, Texts{"LeveFailed from PlayerCar"});
    EXPECT_EQ(scene.Recorded(kTrafficFailEvent), 1);

    scene.Hit(traffic);
    EXPECT_EQ(scene.announced, Texts{"LeveFailed from PlayerCar"});
    EXPECT_EQ(scene.Recorded(kTrafficFailEvent), 1);
    // Health is not clamped at zero: seven traffic hits from 5 leave -2, which is why the loss has
    // to be kept from repeating by something other than the sign of the health.
    EXPECT_EQ(scene.controller.Health(), -2);
}

// Duplicates in the tag list count separately. With Traffic listed twice, one collision runs the
// action twice and takes 0.1 off the meter twice, from 0.55 to 0.35.
TEST(Gameplay, CrashTagsCrashTheMeterOncePerMatchingEntry) {
    struct Case {
        Texts tags;
        bool withAction;
        int crashes;
    };
    const Case cases[] = {
        {{}, true, 0},
        {{"Wall", "Traffic"}, true, 1},
        {{"Traffic", "Wall", "Traffic"}, true, 2},
        {{"Traffic"}, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tags.size() << " tags, action " << c.withAction);
        CarScene scene;
        scene.Start(1);
        // Assigned after the start, so the list in force is the one present when the collision
        // happens.
        scene.collision.tags = c.tags;
        int actions = 0;
        // Without an action the callback stays empty; the meter must still drop, to 0.45 for the
        // single matching tag.
        if (c.withAction) {
            scene.collision.OnCollisionEnterEvent = [&actions] { ++actions; };
        }
        scene.meter.currentDriftAmount = 0.55f;
        scene.Hit(scene.Tagged("TrafficCar", "Traffic"));

        EXPECT_TRUE(scene.log.Contains("Collider tag ==>Traffic"));
        EXPECT_EQ(actions, c.withAction ? c.crashes : 0);
        EXPECT_NEAR(scene.meter.currentDriftAmount, 0.55f - 0.1f * c.crashes, 1e-5f);
        // Traffic costs health whether or not it is a crash tag.
        EXPECT_EQ(scene.controller.Health(), 4);
    }
}

TEST(Gameplay, TriggerZoneLetsCarsThroughAndFiresForItsTagOnly) {
    engine::LogCapture log;
    engine::Engine engine;
    SceneObject& zone = engine.CreateObject("EdgeZone");
    // Ten wide and two deep at z = 10, so it covers x from -5 to 5 and z from 9 to 11, and both
    // cars, at x = -3 and x = 3, must pass through it.
    zone.AddBehaviour<engine::BoxCollider>().Size({10.0f, 1.0f, 2.0f});
    zone.GetTransform().Position({0.0f, 0.0f, 10.0f});
    auto& trigger = zone.AddBehaviour<TriggerEvent>();
    trigger.tag = "Player";
    int fired = 0;
    trigger.TriggerEnterEvent = [&fired] { ++fired; };

    // A traffic car and the player's car drive through the zone side by side.
    for (const auto& [name, tag, x] :
         {std::tuple{"TrafficCar", "Traffic", -3.0f}, std::tuple{"PlayerCar", "Player", 3.0f}}) {
        SceneObject& car = engine.CreateObject(name);
        car.Tag(tag);
        car.GetTransform().Position({x, 0.0f, 0.0f});
        car.AddBehaviour<engine::BoxCollider>();
        car.AddBehaviour<engine::RigidBody>().Velocity({0.0f, 0.0f, 20.0f});
    }
    // 100 frames of 0.02 s at 20 units a second carry a car 40 units, well past the zone unless it
    // blocks the way.
    for (int frame = 0; frame < 100; ++frame) {
        engine.StepFrame(0.02);
    }
    // The collider was added as an ordinary one, so being a trigger now is the work of
    // TriggerEvent.
    EXPECT_TRUE(zone.GetBehaviour<engine::BoxCollider>()->IsTrigger());
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(log.Count("Trigger Called"), 1);
    EXPECT_GT(engine.FindObject("PlayerCar")->GetTransform().Position().z, 30.0f);

    // With no action set, entering the zone must still be logged and must not fail on the empty
    // callback.
    trigger.TriggerEnterEvent = nullptr;
    engine::Physics::Of(engine).InjectTrigger(zone, *engine.FindObject("PlayerCar"));
    EXPECT_EQ(log.Count("Trigger Called"), 2);
}

TEST(Gameplay, GuideArrowHidesForGoodOnceThePlayerPasses) {
    engine::Engine engine;
    SceneObject& arrow = engine.CreateObject("Arrow");
    arrow.AddBehaviour<ArrowOff>();
    SceneObject& traffic = engine.CreateObject("TrafficCar");
    traffic.Tag("Traffic");
    SceneObject& player = engine.CreateObject("PlayerCar");
    player.Tag("Player");
    auto& physics = engine::Physics::Of(engine);

    physics.InjectTrigger(arrow, traffic);
    EXPECT_TRUE(arrow.OwnActive());
    physics.InjectTrigger(arrow, player);
    EXPECT_FALSE(arrow.OwnActive());
    // A full second passes to show that nothing switches the arrow back on.
    engine.StepFrame(1.0);
    EXPECT_FALSE(arrow.OwnActive());
}

/// The player's car with its boost streaks and screen tint wired to the car's boost.
struct BoostFxScene {
    BoostFxScene() {
        for (const char* wheel : {"TrailLeft", "TrailRight"}) {
            auto& trail = engine.CreateObject(wheel, &car).AddBehaviour<engine::TrailEmitter>();
            trail.emitting = false;
            fx.trails.emplace_back(trail);
        }
        // The streaks and the tint begin switched off, so whatever is seen on later was turned on
        // by the effect.
        filter.enabled = false;
        fx.cameraColorFilter = filter;
        controller.boostEffect = fx;
        controller.followCamera = view;
        view.target = car;
    }
    // Lists the trails in wiring order and the tint last, with a dash for whatever is off, so one
    // comparison covers all three.
    Texts Looks() const {
        Texts looks;
        for (const auto& trail : fx.trails) {
            looks.push_back(trail->emitting ? "streak" : "-");
        }
        looks.push_back(filter.enabled ? "tint" : "-");
        return looks;
    }

    engine::Engine engine;
    SceneObject& car = engine.CreateObject("PlayerCar");
    vehicle::CarController& controller = car.AddBehaviour<vehicle::CarController>();
    NoseFX& fx = car.AddBehaviour<NoseFX>();
    SceneObject& rig = engine.CreateObject("FollowCamera");
    vehicle::FollowCamera& view = rig.AddBehaviour<vehicle::FollowCamera>();
    engine::ColorFilter& filter =
        engine.CreateObject("Lens", &rig).AddBehaviour<engine::ColorFilter>();
};

TEST(Gameplay, NoseEffectShowsStreaksAndTintExactlyWhileTheCarBoosts) {
    BoostFxScene scene;
    const Texts off = {"-", "-", "-"};
    const Texts on = {"streak", "streak", "tint"};
    scene.fx.PlayNoseFX(false);
    EXPECT_EQ(scene.Looks(), off);

    scene.controller.throttleInput = 1.0f;
    scene.controller.boostInput = 1.0f;
    scene.engine.StepFrame(0.02);
    EXPECT_EQ(scene.Looks(), on);

    // The throttle stays at full, so the drop to half boost input alone must end the effect within
    // one frame.
    scene.controller.boostInput = 0.5f;
    scene.engine.StepFrame(0.02);
    EXPECT_EQ(scene.Looks(), off);
    scene.engine.StepFrame(0.02);
    EXPECT_EQ(scene.Looks(), off);
}

}  // namespace
