/*
 * Checks police lights and sirens, the edge trigger of traffic cars, the traffic budget by device
 * memory and the cull distances by layer, all on a clock that the tests step themselves. Scene
 * structs build and wire the objects, Advance lets time pass in equal frames, and the checks then
 * read object states, announced outcomes or recorded events. Timed tests sample away from the
 * moments of change, so a frame of rounding does not decide the result.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "gameplay/CullDistance.h"
#include "gameplay/DisableObjectsBasedOnMemory.h"
#include "gameplay/EventRelay.h"
#include "gameplay/PoliceCar.h"
#include "gameplay/Traffic.h"
#include "platform/analytics_service/AnalyticsService.h"
#include "platform/engine/media/Audio.h"
#include "platform/engine/media/Camera.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/traffic/TrafficSpawner.h"

namespace {

using engine::SceneObject;
using Texts = std::vector<std::string>;

/// Steps the clock in frames of 50 ms for `seconds` of real time.
void Advance(engine::Engine& engine, double seconds) {
    // Rounded instead of truncated because 0.3 / 0.05 comes out just below 6 in floating point and
    // would lose a frame. Zero seconds run no frame.
    for (long frame = 0; frame < std::lround(seconds / 0.05); ++frame) {
        engine.StepFrame(0.05);
    }
}

/// A police car with its two roof lights and a siren source.
struct PoliceScene {
    explicit PoliceScene(float lightDelayTime, bool canPlaySound) {
        // Kept off while its fields are filled in, so the behaviours come into play with their
        // lights, sound and delay already set.
        car.SetSwitchedOn(false);
        source = car.AddBehaviour<engine::AudioSource>();
        police = car.AddBehaviour<PoliceCar>();
        for (const char* name : {"TopLightRed", "TopLightBlue"}) {
            // The order matters: Lit reads entry 0 as red and entry 1 as blue.
            police->topLight.emplace_back(engine.CreateObject(name, &car));
        }
        police->syrenSound = {"syren", 2.0};
        police->canPlaySound = canPlaySound;
        police->lightDelayTime = lightDelayTime;
        car.SetSwitchedOn(true);
    }
    /// Which roof light is on: "red", "blue", or what else the two show.
    std::string Lit() const {
        const bool red = police->topLight[0]->OwnActive();
        const bool blue = police->topLight[1]->OwnActive();
        return red && !blue ? "red" : blue && !red ? "blue" : "both or none";
    }

    engine::Engine engine;
    SceneObject& car = engine.CreateObject("PoliceCar");
    // Handles, because these are filled in the constructor body after the car is switched off; a
    // reference would have to be bound before that.
    engine::Handle<engine::AudioSource> source;
    engine::Handle<PoliceCar> police;
};

TEST(Gameplay, PoliceLightsTakeTurnsAtTheirDelayOrEveryThreeTenths) {
    struct Case {
        float lightDelayTime;
        double period;
    };
    // Zero and negative delays both fall back to 0.3 s, while a positive one is used as given.
    for (const Case c : {Case{0.0f, 0.3}, Case{-1.0f, 0.3}, Case{0.5f, 0.5}}) {
        SCOPED_TRACE(c.lightDelayTime);
        PoliceScene scene(c.lightDelayTime, true);
        scene.engine.StepFrame(0.05);  // the car starts
        const double start = scene.engine.GameTime();
        Texts seen;
        // Samples fall in the middle of each light's turn: with a period of 0.3 s at 0.15, 0.45,
        // 0.75 s and so on after the start. Each wait is worked out from the current game time, so
        // rounding to whole frames does not add up over the six samples.
        for (int half = 1; half < 12; half += 2) {
            Advance(scene.engine, start + half * c.period / 2 - scene.engine.GameTime());
            seen.push_back(scene.Lit());
        }
        EXPECT_EQ(seen, (Texts{"red", "blue", "red", "blue", "red", "blue"}));
    }
}

TEST(Gameplay, SirenLoopsOnlyOnCarsThatMaySoundIt) {
    for (const bool canPlaySound : {true, false}) {
        SCOPED_TRACE(canPlaySound);
        PoliceScene scene(0.0f, canPlaySound);
        scene.engine.StepFrame(0.05);
        Advance(scene.engine, 5.0);  // longer than the 2 s clip
        // After 5 s a clip of 2 s played once would have ended, so still playing means that it
        // loops.
        EXPECT_EQ(scene.source->IsPlaying(), canPlaySound);
        if (canPlaySound) {
            EXPECT_EQ(scene.source->clip, scene.police->syrenSound);
            EXPECT_TRUE(scene.source->loop);
        }
        const std::string before = scene.Lit();
        // One default turn of 0.3 s, so the other light must be on whether or not the car may
        // sound its siren.
        Advance(scene.engine, 0.3);
        EXPECT_NE(scene.Lit(), before);
    }
}

TEST(Gameplay, PoliceLightsStopWhenTheCarLeavesPlay) {
    PoliceScene scene(0.0f, false);
    scene.engine.StepFrame(0.05);
    scene.car.SetSwitchedOn(false);
    const std::string frozen = scene.Lit();
    Advance(scene.engine, 1.0);
    scene.car.SetSwitchedOn(true);
    Advance(scene.engine, 1.0);
    // Switching the car back on does not restart the blinking. Had it begun afresh, one second
    // would have held three changes, at 0.3, 0.6 and 0.9 s, and left the other light on.
    EXPECT_EQ(scene.Lit(), frozen);
}

/// A traffic car with its edge trigger, noting announced outcomes.
struct TrafficScene {
    TrafficScene() {
        traffic.trigger = trigger;
        EventRelay::OnEventAction.Subscribe(
            [this](EventRelay::GameState state, engine::Behaviour& sender) {
                announced.push_back(std::string(EventRelay::StateName(state)) + " from " +
                                    sender.Object().Name());
            },
            this);
        // Lets the traffic behaviour start before a test calls it.
        engine.StepFrame(0.05);
    }
    TrafficScene(const TrafficScene&) = delete;
    TrafficScene& operator=(const TrafficScene&) = delete;
    // The relay is shared between tests, so a listener left behind would write into a destroyed
    // list.
    ~TrafficScene() { EventRelay::OnEventAction.RemoveListenersOf(this); }

    engine::Engine engine;
    SceneObject& car = engine.CreateObject("TrafficCar");
    Traffic& traffic = car.AddBehaviour<Traffic>();
    SceneObject& trigger = engine.CreateObject("EdgeTrigger", &car);
    Texts announced;
};

// The rest is counted in game time: 50 + 49.9 s leaves the trigger off at 99.9 s, and 0.2 s more
// brings it back. The 30 s spent at time scale 0 must not shorten it.
TEST(Gameplay, EdgeScoreRestsTheTriggerForAHundredSecondsOfPlay) {
    for (const double paused : {0.0, 30.0}) {
        SCOPED_TRACE(paused);
        TrafficScene scene;
        scene.traffic.ActivateTrigger();
        EXPECT_FALSE(scene.trigger.OwnActive());
        EXPECT_EQ(scene.announced, Texts{"EdgeScore from TrafficCar"});

        Advance(scene.engine, 50.0);
        scene.engine.TimeScale(0.0f);
        Advance(scene.engine, paused);
        scene.engine.TimeScale(1.0f);
        Advance(scene.engine, 49.9);
        EXPECT_FALSE(scene.trigger.OwnActive());
        Advance(scene.engine, 0.2);
        EXPECT_TRUE(scene.trigger.OwnActive());
        EXPECT_EQ(scene.announced.size(), 1u);
    }
}

// The car is off from 10 s to 110 s, so the 100 s rest ends while it is out of play. It is
// switched on again before the check because the trigger is its child.
TEST(Gameplay, EdgeTriggerComesBackEvenWhenItsCarLeftPlayMeanwhile) {
    TrafficScene scene;
    scene.traffic.ActivateTrigger();
    Advance(scene.engine, 10.0);
    scene.car.SetSwitchedOn(false);
    Advance(scene.engine, 100.0);
    scene.car.SetSwitchedOn(true);
    EXPECT_TRUE(scene.trigger.IsLive());
}

TEST(Gameplay, TrafficBudgetFollowsTheDevicesMemory) {
    struct Case {
        int memoryMB;
        std::int32_t vehicles;
        float radius;
    };
    // Pairs on both sides of each limit show that the upper limits are inclusive: 2048 MB still
    // gets 3 vehicles and 2049 gets 5. The wider radius begins above 4096.
    const Case cases[] = {
        {1024, 3, 250.0f}, {2048, 3, 250.0f}, {2049, 5, 250.0f},  {3072, 5, 250.0f},
        {3073, 6, 250.0f}, {4096, 6, 250.0f}, {4097, 10, 300.0f}, {16384, 10, 300.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.memoryMB);
        analytics_service::EventCapture events;
        engine::Engine engine;
        engine.GetDevice().SetTotalMemoryMB(c.memoryMB);
        auto& spawner =
            engine.CreateObject("TrafficSpawner").AddBehaviour<traffic::TrafficSpawner>();
        engine.CreateObject("MemoryBudget")
            .AddBehaviour<DisableObjectsBasedOnMemory>()
            ._TrafficSpawner = spawner;
        engine.StepFrame(0.05);
        engine.StepFrame(0.05);
        EXPECT_EQ(spawner.maxActiveVehicles, c.vehicles);
        EXPECT_EQ(spawner.spawnRadius, c.radius);
        // Two frames have run, yet the list must hold a single event, so the memory is reported
        // once and not every frame.
        EXPECT_EQ(events.Names(), Texts{"_User_Device_Memory_" + std::to_string(c.memoryMB)});
    }
}

TEST(Gameplay, MemoryIsReportedEvenWithoutATrafficSpawner) {
    analytics_service::EventCapture events;
    engine::Engine engine;
    engine.GetDevice().SetTotalMemoryMB(3072);
    engine.CreateObject("MemoryBudget").AddBehaviour<DisableObjectsBasedOnMemory>();
    engine.StepFrame(0.05);
    EXPECT_EQ(events.Names(), Texts{"_User_Device_Memory_3072"});
}

TEST(Gameplay, CullDistancesHideSmallSceneryLayersEarly) {
    engine::Engine engine;
    SceneObject& view = engine.CreateObject("MainCamera");
    auto& camera = view.AddBehaviour<engine::Camera>();
    camera.farClip = 1000.0f;
    view.AddBehaviour<CullDistance>();
    engine.StepFrame(0.05);

    struct Case {
        int layer;
        float distance;
        bool drawn;
    };
    // A layer is still drawn at its exact distance: layer 16 at 20 is, at 20.5 is not. Layers 9
    // and 20 lie just outside the range with own distances and reach nearly to the far clip of
    // 1000.
    const Case cases[] = {
        {15, 300.0f, true}, {15, 300.5f, false}, {16, 20.0f, true},  {16, 20.5f, false},
        {10, 40.0f, true},  {10, 41.0f, false},  {19, 150.0f, true}, {19, 151.0f, false},
        {3, 999.0f, true},  {3, 1001.0f, false}, {9, 999.0f, true},  {20, 999.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "layer " << c.layer << " at " << c.distance);
        EXPECT_EQ(camera.WouldDraw(c.layer, c.distance), c.drawn);
    }

    // Layers 10 to 19 get their own distances; every other layer keeps 0 (the far clip).
    engine::Camera::LayerDistances expected{};
    // Entry i belongs to layer 10 + i, so the 20 at index 6 is the distance of layer 16.
    const float shortLayers[] = {40, 60, 80, 230, 200, 300, 20, 30, 100, 150};
    std::copy(std::begin(shortLayers), std::end(shortLayers), expected.begin() + 10);
    EXPECT_EQ(camera.LayerCullDistances(), expected);

    // Wipes the distances and applies them again through the public call, with no frame in
    // between; layer 16 at 21 is past its 20 and must be hidden once more.
    camera.SetLayerCullDistances({});
    view.GetBehaviour<CullDistance>()->SetCullDistanceLayerMask();
    EXPECT_FALSE(camera.WouldDraw(16, 21.0f));
}

}  // namespace
