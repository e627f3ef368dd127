/*
 * Checks how a DriftController turns drift steps and crashes into a win or a loss. StartDrifting
 * raises the drift value towards driftTarget, and a call that finds it reached announces the win;
 * ReducedFillAmount takes drift back and fills the damage bar, and a call that finds the bar full
 * announces the loss. Outcomes go out through the static EventRelay and then to analytics, and the
 * fixture records both. Bars and scales move by tweens, so the tests step the engine before
 * reading them.
 */
#include "gameplay/DriftController.h"

#include "gameplay/EventRelay.h"
#include "platform/analytics_service/AnalyticsService.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/tween/Tween.h"
#include "platform/engine/tween/TweenAnimation.h"
#include "platform/engine/ui/UiWidgets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using engine::Image;
using engine::SceneObject;
using State = EventRelay::GameState;

// Both names are compared whole, so the spaces and underscores count.
constexpr char kWinEvent[] = "LevelComplete__FreeMode Level _Level_1";
constexpr char kFailEvent[] = "LevelFail__Level_Level_1";

/// A gameplay canvas with the drift meter, its fill and the damage bar, on a manual clock.
struct DriftMeterScene {
    DriftMeterScene() {
        fill.FillAmount(0.0f);
        damage.FillAmount(0.0f);
        meter.filler = fill;
        meter.damageFiller = damage;
        meter.driftTarget = 1.0f;
        // The relay is static and outlives the scene, so the listener is registered under `this`
        // as its key for the destructor to find.
        EventRelay::OnEventAction.Subscribe(
            [this](State state, engine::Behaviour& sender) {
                announced.push_back(std::string(EventRelay::StateName(state)) + " from " +
                                    sender.Object().Name());
            },
            this);
    }
    DriftMeterScene(const DriftMeterScene&) = delete;
    DriftMeterScene& operator=(const DriftMeterScene&) = delete;
    // Without this the relay would keep calling a lambda whose scene is gone. Copying is deleted
    // for a like reason: the listener belongs to one address.
    ~DriftMeterScene() { EventRelay::OnEventAction.RemoveListenersOf(this); }

    /// Steps the clock in frames of 50 ms.
    void Advance(double seconds) {
        // Rounding matters here: 0.3 / 0.05 comes out just below 6 in doubles, and plain
        // truncation would run five frames instead of six.
        for (int frame = 0; frame < static_cast<int>(std::lround(seconds / 0.05)); ++frame) {
            engine.StepFrame(0.05);
        }
    }
    int Recorded(const char* name) const {
        const auto names = events.Names();
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }

    // Members are initialised in the order they are declared, and the references below are created
    // through the engine, so it has to come first, and the canvas before its two children.
    engine::Engine engine;
    SceneObject& canvas = engine.CreateObject("Canvas");
    Image& fill = engine.CreateObject("filler", &canvas).AddBehaviour<Image>();
    Image& damage = engine.CreateObject("damageFiller", &canvas).AddBehaviour<Image>();
    DriftController& meter = engine.CreateObject("DriftMeter").AddBehaviour<DriftController>();
    analytics_service::EventCapture events;
    std::vector<std::string> announced;
};

TEST(Gameplay, TenDriftStepsFillTheMeterAndTheNextOneWinsOnce) {
    DriftMeterScene scene;
    for (int step = 0; step < 10; ++step) {
        scene.meter.StartDrifting();
    }
    // 32-bit steps of 0.1 overshoot 1.0 by one unit in the last place (0x3f800001), so the
    // meter is full after ten of them (summed in 64 bits they would fall short of 1.0).
    EXPECT_EQ(scene.meter.currentDriftAmount, 1.00000012f);
    // The drift value over the target is 1.00000012 / 1.0, slightly above 1, but the fill is held
    // to exactly 1.
    EXPECT_EQ(scene.fill.FillAmount(), 1.0f);
    EXPECT_TRUE(scene.announced.empty());
    EXPECT_EQ(scene.Recorded(kWinEvent), 0);

    // The eleventh call finds the target already reached, so it wins instead of adding another
    // 0.1; the value checked further down is still the one from the tenth step.
    scene.meter.StartDrifting();
    EXPECT_EQ(scene.announced, (std::vector<std::string>{"LevelComplete from DriftMeter"}));
    EXPECT_EQ(scene.Recorded(kWinEvent), 1);
    scene.Advance(0.1);
    EXPECT_GT(scene.fill.Object().GetTransform().LocalScale().x, 0.5f);  // still shrinking
    scene.Advance(0.2);
    EXPECT_EQ(scene.fill.Object().GetTransform().LocalScale(), engine::Vec3{});

    // Calls after the win must change nothing: the value, the single announcement and the single
    // report all stay as they were.
    for (int step = 0; step < 5; ++step) {
        scene.meter.StartDrifting();
    }
    EXPECT_EQ(scene.meter.currentDriftAmount, 1.00000012f);
    EXPECT_EQ(scene.announced.size(), 1u);
    EXPECT_EQ(scene.events.Names(), (std::vector<std::string>{kWinEvent}));
}

// What a listener finds when the outcome reaches it.
struct SeenOnAnnouncement {
    std::size_t eventsRecorded;
    std::size_t tweensRunning;
    float damageShown;
    float meterValue;
};

void WatchAnnouncements(DriftMeterScene& scene, std::vector<SeenOnAnnouncement>& seen) {
    // Registered under the scene's address, the same key the fixture uses, so its destructor
    // removes this listener too. Both arguments are captured by reference and must live as long as
    // events can arrive.
    EventRelay::OnEventAction.Subscribe(
        [&](State, engine::Behaviour&) {
            seen.push_back({scene.events.Names().size(),
                            engine::Tweens::Of(scene.engine).RunningCount(),
                            scene.damage.FillAmount(), scene.meter.currentDriftAmount});
        },
        &scene);
}

TEST(Gameplay, DriftOutcomeIsAnnouncedBeforeItIsReported) {
    {
        // The enclosing braces destroy this scene before the next one is built. With both alive,
        // its listeners would also hear the second scene's win through the shared relay.
        DriftMeterScene scene;
        std::vector<SeenOnAnnouncement> seen;
        WatchAnnouncements(scene, seen);
        scene.meter.currentDriftAmount = 12.0f;
        scene.meter.driftTarget = 20.0f;
        scene.damage.FillAmount(1.0f);
        // The bar is already full, so this crash loses the run. It first takes the default
        // reduction of 10 from 12, which is why the listener sees 2, and it starts no tween.
        scene.meter.ReducedFillAmount();
        // Drift progress is taken back first; the full bar is announced, then reported.
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].eventsRecorded, 0u);
        EXPECT_EQ(seen[0].tweensRunning, 0u);
        EXPECT_EQ(seen[0].damageShown, 1.0f);
        EXPECT_EQ(seen[0].meterValue, 2.0f);
        EXPECT_EQ(scene.events.Names(), (std::vector<std::string>{kFailEvent}));
    }
    DriftMeterScene scene;
    std::vector<SeenOnAnnouncement> seen;
    WatchAnnouncements(scene, seen);
    // A target of 0 is reached before any drift, so a single call wins.
    scene.meter.driftTarget = 0.0f;
    scene.meter.StartDrifting();
    // The meter is already shrinking when the win is announced, and reported after.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].eventsRecorded, 0u);
    EXPECT_EQ(seen[0].tweensRunning, 1u);
    EXPECT_EQ(scene.events.Names(), (std::vector<std::string>{kWinEvent}));
}

TEST(Gameplay, MeterShrinksInBackAndDamageBarFillsInOutSine) {
    struct Sample {
        double at;  // seconds after the call
        float value;
    };
    {
        SCOPED_TRACE("meter shrinks over 0.3 s, swelling first");
        DriftMeterScene scene;
        scene.meter.driftTarget = 0.0f;
        scene.meter.StartDrifting();
        // The values follow the in-back curve 2.70158p³ - 1.70158p². At 0.1 s p is 1/3, the curve
        // gives about -0.089 and the scale is 1 + 0.089 = 1.089; at 0.25 s p is 5/6, the curve
        // gives 0.3818 and the scale is 0.6182.
        const Sample samples[] = {{0.1, 1.0890f}, {0.25, 0.6182f}, {0.3, 0.0f}};
        double now = 0.0;
        for (const Sample& s : samples) {
            SCOPED_TRACE(s.at);
            // Sample times count from the call, so the clock moves by the difference from the
            // sample before.
            scene.Advance(s.at - now);
            now = s.at;
            EXPECT_NEAR(scene.fill.Object().GetTransform().LocalScale().x, s.value, 1e-3f);
        }
    }
    struct Case {
        const char* kind;
        float from;
        std::vector<Sample> samples;
    };
    // In-out-sine passes 14.6 % of the way at a quarter of the time, half at half of it.
    const Case cases[] = {
        {"empty bar", 0.0f, {{0.05, 0.0439f}, {0.1, 0.15f}, {0.15, 0.2561f}, {0.2, 0.3f}}},
        // The last crash before the full bar eases into 1 over the whole 0.2 s.
        {"nearly full bar", 0.9f, {{0.05, 0.9146f}, {0.1, 0.95f}, {0.15, 0.9854f}, {0.2, 1.0f}}},
    };
    // A crash aims 0.3 above the value shown, but no higher than 1. From 0.9 the bar therefore has
    // 0.1 to go, and a quarter of the way through the time it shows 0.9 + 0.1 × 0.146 = 0.9146.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        DriftMeterScene scene;
        scene.damage.FillAmount(c.from);
        scene.meter.ReducedFillAmount();
        double now = 0.0;
        for (const Sample& s : c.samples) {
            SCOPED_TRACE(s.at);
            scene.Advance(s.at - now);
            now = s.at;
            EXPECT_NEAR(scene.damage.FillAmount(), s.value, 1e-4f);
        }
        // Reaching 1 does not lose the run by itself; that takes another crash on the full bar.
        EXPECT_TRUE(scene.announced.empty());
    }
}

TEST(Gameplay, DriftTargetAtOrBelowZeroIsReachedAtOnce) {
    for (const float target : {0.0f, -2.0f}) {
        SCOPED_TRACE(target);
        DriftMeterScene scene;
        auto& other = scene.engine.CreateObject("OtherMeter").AddBehaviour<DriftController>();
        // The second meter shares the scene's images, while its announcements carry its own
        // object's name.
        other.filler = scene.fill;
        other.damageFiller = scene.damage;
        other.SetTargetDriftValue(target);
        // Drops whatever was announced up to here, so the check below sees the result of
        // StartDrifting alone.
        scene.announced.clear();
        other.StartDrifting();
        EXPECT_EQ(scene.announced, (std::vector<std::string>{"LevelComplete from OtherMeter"}));
        // The win comes before any step is added, so the value never leaves 0.
        EXPECT_EQ(other.currentDriftAmount, 0.0f);
    }
}

TEST(Gameplay, CrashesHalfASecondApartLoseOnTheFifthOnce) {
    DriftMeterScene scene;
    // Three crashes bring the bar to 0.9, the fourth is capped at 1 instead of 1.2, and the fifth
    // finds it full and loses.
    const float shownBefore[] = {0.0f, 0.3f, 0.6f, 0.9f, 1.0f};
    for (int crash = 0; crash < 5; ++crash) {
        SCOPED_TRACE(crash + 1);
        EXPECT_NEAR(scene.damage.FillAmount(), shownBefore[crash], 1e-5f);
        EXPECT_TRUE(scene.announced.empty());
        scene.meter.ReducedFillAmount();
        // Half a second outlasts the 0.2 s fill, so the next crash starts from a settled bar.
        scene.Advance(0.5);
    }
    EXPECT_EQ(scene.announced, (std::vector<std::string>{"LeveFailed from DriftMeter"}));
    EXPECT_EQ(scene.Recorded(kFailEvent), 1);
    EXPECT_EQ(scene.damage.FillAmount(), 1.0f);

    // The run is lost: further crashes neither announce nor report it again.
    scene.meter.ReducedFillAmount();
    EXPECT_EQ(scene.announced.size(), 1u);
    EXPECT_EQ(scene.Recorded(kFailEvent), 1);
    EXPECT_EQ(scene.damage.FillAmount(), 1.0f);
}

TEST(Gameplay, FullMeterAfterALostRunAnnouncesNoWin) {
    DriftMeterScene scene;
    scene.damage.FillAmount(1.0f);
    scene.meter.ReducedFillAmount();
    // With a target of 0 the next call would win at once in a fresh run; here the earlier loss has
    // to block it.
    scene.meter.driftTarget = 0.0f;
    scene.meter.StartDrifting();
    scene.meter.StartDrifting();
    EXPECT_EQ(scene.announced, (std::vector<std::string>{"LeveFailed from DriftMeter"}));
    EXPECT_EQ(scene.events.Names(), (std::vector<std::string>{kFailEvent}));
    // The meter stays full: nothing shrinks it.
    EXPECT_EQ(engine::Tweens::Of(scene.engine).RunningCount(), 0u);
}

TEST(Gameplay, CrashWhileTheDamageBarMovesAddsToTheValueShown) {
    DriftMeterScene scene;
    scene.meter.ReducedFillAmount();
    scene.Advance(0.1);
    // Halfway through the first fill, in-out-sine shows half of it.
    ASSERT_NEAR(scene.damage.FillAmount(), 0.15f, 1e-4f);
    scene.meter.ReducedFillAmount();
    scene.Advance(0.5);
    // The second crash starts from the 0.15 on show: 0.15 + 0.3 = 0.45. The rest of the first fill
    // is dropped, or the bar would end at 0.6.
    EXPECT_NEAR(scene.damage.FillAmount(), 0.45f, 1e-4f);
}

TEST(Gameplay, CrashTakesBackDriftOnlyAboveTheReduction) {
    DriftMeterScene scene;
    struct Case {
        float meterValue;
        float reduceFector;
        float expectedMeter;
        float expectedFill;
    };
    // The fill starts at a marker value to show whether the crash rewrote it.
    constexpr float kUntouched = 0.77f;
    // The value must be strictly above the reduction: 10 against 10 stays put and leaves the fill
    // alone. Otherwise the fill is rewritten as the new value over the target of 20, so 12 - 10 =
    // 2 gives 0.1 and 12 - 4 = 8 gives 0.4.
    const Case cases[] = {
        {5.0f, 10.0f, 5.0f, kUntouched},
        {10.0f, 10.0f, 10.0f, kUntouched},
        {12.0f, 10.0f, 2.0f, 0.1f},
        {12.0f, 4.0f, 8.0f, 0.4f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.meterValue << " less " << c.reduceFector);
        scene.meter.driftTarget = 20.0f;
        scene.meter.currentDriftAmount = c.meterValue;
        scene.meter.reduceFector = c.reduceFector;
        scene.fill.FillAmount(kUntouched);
        // One scene serves all the cases, so the bar goes back to empty each time; left to build
        // up, the damage would spoil the 0.3 expected below.
        scene.damage.FillAmount(0.0f);
        scene.meter.ReducedFillAmount();
        scene.Advance(0.3);
        EXPECT_EQ(scene.meter.currentDriftAmount, c.expectedMeter);
        EXPECT_FLOAT_EQ(scene.fill.FillAmount(), c.expectedFill);
        EXPECT_NEAR(scene.damage.FillAmount(), 0.3f, 1e-5f);
    }
    EXPECT_TRUE(scene.announced.empty());
}

TEST(Gameplay, DriftingPlaysTheMeterAnimationAndStopPausesIt) {
    DriftMeterScene scene;
    scene.meter.StopAnimationTween();  // none yet: nothing to pause
    scene.meter.StartDrifting();

    auto& pulse = scene.engine.CreateObject("Pulse").AddBehaviour<engine::TweenAnimation>();
    // Paused first, so that playing later can only come from StartDrifting.
    pulse.Pause();
    scene.meter.tweenAnimation = pulse;
    scene.meter.driftTarget = 0.4f;
    scene.meter.StartDrifting();
    EXPECT_TRUE(pulse.IsPlaying());
    scene.meter.StopAnimationTween();
    EXPECT_FALSE(pulse.IsPlaying());
    // Two calls of 0.1 each, the first made without an animation; pausing the animation takes
    // nothing back.
    EXPECT_NEAR(scene.meter.currentDriftAmount, 0.2f, 1e-6f);
    EXPECT_FLOAT_EQ(scene.fill.FillAmount(), 0.5f);  // the meter value over the target
}

TEST(Gameplay, DriftMeterInstanceIsTheLastOneCreatedWhileItLives) {
    DriftMeterScene scene;
    EXPECT_EQ(DriftController::Instance(), &scene.meter);
    auto& next = scene.engine.CreateObject("NextMeter").AddBehaviour<DriftController>();
    EXPECT_EQ(DriftController::Instance(), &next);
    next.Object().Remove();
    // The removal is checked after a frame has run. The instance is then null and does not fall
    // back to the first meter, although that one still exists.
    scene.engine.StepFrame(0.05);
    EXPECT_EQ(DriftController::Instance(), nullptr);
}

}  // namespace
