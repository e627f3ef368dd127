/*
 * Drives tweens one frame at a time and checks the values they write into images, transforms and
 * texts. The first half starts tweens directly through the engine's `Tweens`; the second half
 * plays a `TweenAnimation` behaviour the way a scene would. Both write during a frame step, so a
 * test starts something, steps the engine and then reads the target back. A plain `Frames(n)`
 * advances by sixtieths of a second, while steps of 0.25 or 0.05 s are passed where round
 * fractions make the expected numbers easy to derive.
 */
#include "platform/engine/tween/Tween.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/engine/scene/Recorder.h"
#include "platform/engine/tween/TweenAnimation.h"
#include "platform/engine/ui/UiWidgets.h"

namespace enginetest {
namespace {

using engine::Ease;
using engine::Vec3;

// The members are initialised in the order they are declared: `fill` is added to `meter`, so
// `meter` has to come first. Both exist before a test body runs.
class Tween : public EngineTest {
  protected:
    engine::Tweens& tweens = engine::Tweens::Of(engine);
    engine::SceneObject& meter = engine.CreateObject("meter");
    engine::Image& fill = meter.AddBehaviour<engine::Image>();

    /// A new object with an image and an animation of its fill from 0 to 1 over 1 s.
    engine::TweenAnimation& Animated(engine::LoopMode loop, bool playOnActivation = true) {
        // The batch stays open until the function returns, so the fields below, `playOnActivation`
        // among them, already hold their values when it closes.
        engine::Engine::Batch batch(engine);
        engine::SceneObject& object = engine.CreateObject("bar");
        image = &object.AddBehaviour<engine::Image>();
        auto& animation = object.AddBehaviour<engine::TweenAnimation>();
        animation.property = engine::TweenAnimation::Property::Fill;
        animation.fromFill = 0.0f;
        animation.toFill = 1.0f;
        animation.seconds = 1.0;
        animation.loop = loop;
        animation.playOnActivation = playOnActivation;
        return animation;
    }
    // The image made by the latest call of `Animated`, null before the first. A later call
    // overwrites it, so a test that loops reads the current object's image.
    engine::Image* image = nullptr;
};

struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

// `seconds` is the time stepped since the animation was made; `fill` and `playing` are what must
// hold at that moment.
struct LoopCase {
    engine::LoopMode loop;
    double seconds;
    float fill;
    bool playing;
};

TEST_F(Tween, EasesFollowTheirCurves) {
    // The back curves leave the range 0 to 1 in between: InBack at 0.5 is 2.70158 * 0.125 -
    // 1.70158 * 0.25 = -0.0877, and OutBack mirrors it at 1.0877. The last two rows pass times
    // outside 0 to 1, which must give the end values instead of following the cubic outwards.
    const EaseCase cases[] = {
        {Ease::Linear, 0.3f, 0.3f},        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f}, {Ease::InOutSine, 0.25f, 0.1464466f},
        {Ease::InOutSine, 0.5f, 0.5f},     {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},      {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},  {Ease::InBack, -1.0f, 0.0f},
        {Ease::OutBack, 2.0f, 1.0f},
    };
    for (const EaseCase& c : cases) {
        EXPECT_NEAR(engine::Evaluate(c.ease, c.t), c.expected, 1e-6f)
            << "ease " << static_cast<int>(c.ease) << " at " << c.t;
    }
    // The ends are compared exactly, without a tolerance, because a finished tween has to land on
    // its target and not merely near it.
    for (Ease ease : {Ease::Linear, Ease::InBack, Ease::OutBack, Ease::InOutSine, Ease::InQuad,
                      Ease::OutQuad, Ease::InOutQuad}) {
        EXPECT_EQ(engine::Evaluate(ease, 0.0f), 0.0f);
        EXPECT_EQ(engine::Evaluate(ease, 1.0f), 1.0f);
    }
}

TEST_F(Tween, FillReachesItsTargetAtItsDurationAndNotBefore) {
    fill.FillAmount(0.2f);
    const engine::TweenId id = tweens.Fill(fill, 0.8f, 0.2, Ease::InOutSine);
    // The sine curve is symmetric, so half the time gives half the way: 0.2 + 0.6 * 0.5 = 0.5.
    Frames(6);  // 0.1 s: half way along the curve
    EXPECT_NEAR(fill.FillAmount(), 0.5f, 1e-5f);
    Frames(5);  // 0.183 s
    EXPECT_NEAR(fill.FillAmount(), 0.2f + 0.6f * engine::Evaluate(Ease::InOutSine, 11.0f / 12.0f),
                1e-5f);
    EXPECT_LT(fill.FillAmount(), 0.8f);
    EXPECT_TRUE(tweens.IsRunning(id));
    Frames(1);  // 0.2 s, summed from twelve steps
    // Twelve added steps of a sixtieth may differ from 0.2 by rounding. The tween must still count
    // as finished on this frame and leave exactly the target, hence the exact comparison.
    EXPECT_EQ(fill.FillAmount(), 0.8f);
    EXPECT_FALSE(tweens.IsRunning(id));
    EXPECT_EQ(tweens.RunningCount(), 0u);
}

TEST_F(Tween, FillPastOneIsCappedByTheImage) {
    fill.FillAmount(0.9f);
    // The tween heads for 1.2 and passes 1.0 a third of the way along its range. The image clamps
    // what it is given, so the fill rests at 1.0 for the remainder.
    tweens.Fill(fill, 1.2f, 0.2, Ease::InOutSine);
    Frames(12);
    EXPECT_EQ(fill.FillAmount(), 1.0f);
}

TEST_F(Tween, InBackPullsBelowTheStartBeforeGrowing) {
    meter.GetTransform().LocalScale({1, 1, 1});
    tweens.Scale(meter, {2, 2, 2}, 1.0, Ease::InBack);
    Frames(6);  // 0.1 s
    const Vec3 early = meter.GetTransform().LocalScale();
    // At 0.1 the curve gives 0.0027 - 0.0170 = -0.0143, so the scale is about 0.986. A tween that
    // clamped its progress to 0 would stay at 1 and fail here.
    EXPECT_LT(early.x, 1.0f);
    EXPECT_EQ(early.x, early.z);
    Frames(54);
    EXPECT_EQ(meter.GetTransform().LocalScale(), (Vec3{2, 2, 2}));
}

TEST_F(Tween, StartedDuringAFrameRunsFromTheNextFrame) {
    auto& starter = engine.CreateObject("starter").AddBehaviour<engine::Behaviour>();
    // The callback runs inside the first step, so the tween is born halfway through a frame. That
    // frame's 0.05 s must not count for it, otherwise the first check would read 0.5 instead of
    // the untouched 1.0.
    starter.CallAfter(0.0, [&] { tweens.Fill(fill, 0.0f, 0.1, Ease::Linear); });
    engine.StepFrame(0.05);
    EXPECT_EQ(fill.FillAmount(), 1.0f);
    engine.StepFrame(0.05);
    EXPECT_NEAR(fill.FillAmount(), 0.5f, 1e-6f);
    engine.StepFrame(0.05);
    EXPECT_EQ(fill.FillAmount(), 0.0f);
}

TEST_F(Tween, StopsWithoutErrorWhenItsTargetIsRemoved) {
    auto& label = engine.CreateObject("label").AddBehaviour<engine::Text>();
    // Two tweens share the meter, one on the object and one on its image, and the third writes to
    // the label. Together they make the count of 3 below and cover both objects and behaviours as
    // targets.
    tweens.Scale(meter, {3, 3, 3}, 1.0, Ease::Linear);
    tweens.Fill(fill, 0.0f, 1.0, Ease::Linear);
    tweens.Count(label, 0, 100, 1.0, Ease::Linear, [](double v) { return fmt::format("{}", v); });
    Frames(6);
    meter.Remove();
    label.Object().Remove();
    Frames(1);
    EXPECT_EQ(tweens.RunningCount(), 3u);  // removal takes effect at the end of the frame
    Frames(60);
    EXPECT_EQ(tweens.RunningCount(), 0u);
}

TEST_F(Tween, KilledTweenStopsWhereItWas) {
    fill.FillAmount(0.0f);
    const engine::TweenId id = tweens.Fill(fill, 1.0f, 1.0, Ease::Linear);
    // A quarter of a second, so `held` is about 0.25. The 60 frames after the kill would carry a
    // surviving tween to 1.0.
    Frames(15);
    const float held = fill.FillAmount();
    tweens.Kill(id);
    tweens.Kill(id + 100);  // unknown ids are ignored
    EXPECT_FALSE(tweens.IsRunning(id));
    Frames(60);
    EXPECT_EQ(fill.FillAmount(), held);
    EXPECT_EQ(tweens.RunningCount(), 0u);
}

TEST_F(Tween, RealTimeRunsWhileTheGameIsPausedAndGameTimeWaits) {
    meter.GetTransform().LocalScale({0, 0, 0});
    fill.FillAmount(0.0f);
    // With a time scale of 0 a frame still has a real length but adds no game time. The scale
    // tween, on real time, finishes in these 30 frames; the fill tween, on the default clock, does
    // not move.
    engine.TimeScale(0.0f);
    tweens.Scale(meter, {1, 1, 1}, 0.5, Ease::Linear, engine::TimeMode::Real);
    tweens.Fill(fill, 1.0f, 0.5, Ease::Linear);
    Frames(30);
    EXPECT_EQ(meter.GetTransform().LocalScale(), (Vec3{1, 1, 1}));
    EXPECT_EQ(fill.FillAmount(), 0.0f);
    // The fill tween resumes from its start, not from where real time would have put it: 15 frames
    // are 0.25 of its 0.5 s, hence 0.5.
    engine.TimeScale(1.0f);
    Frames(15);
    EXPECT_NEAR(fill.FillAmount(), 0.5f, 1e-5f);
    Frames(15);
    EXPECT_EQ(fill.FillAmount(), 1.0f);
}

TEST_F(Tween, NewerTweenOnTheSameValueStands) {
    meter.GetTransform().LocalScale({1, 1, 1});
    tweens.Scale(meter, {4, 4, 4}, 1.0, Ease::Linear);
    Frames(2, 0.25);
    EXPECT_FLOAT_EQ(meter.GetTransform().LocalScale().x, 2.5f);
    // Starting a second tween does not end the first. Both run on, and the order of writing
    // decides: at the next step the older one gives 3.25 and the newer one 2.5 * 0.75 = 1.875,
    // which is what remains.
    tweens.Scale(meter, {0, 0, 0}, 1.0, Ease::Linear);  // from 2.5
    engine.StepFrame(0.25);
    EXPECT_FLOAT_EQ(meter.GetTransform().LocalScale().x, 1.875f);
    engine.StepFrame(0.25);  // the older one ends here, the newer one is written after it
    EXPECT_FLOAT_EQ(meter.GetTransform().LocalScale().x, 1.25f);
    Frames(2, 0.25);
    EXPECT_EQ(meter.GetTransform().LocalScale(), (Vec3{0, 0, 0}));
}

TEST_F(Tween, CountedNumberIsWrittenThroughItsFormatter) {
    auto& coins = engine.CreateObject("txtCoin").AddBehaviour<engine::Text>();
    // The formatter gets the interpolated number as a double. After 0.1 of 0.5 s that is 1250 *
    // 0.2 = 250, and the text holds whatever string the formatter returns.
    tweens.Count(coins, 0, 1250, 0.5, Ease::Linear,
                 [](double v) { return fmt::format("{:.0f} coins", v); });
    engine.StepFrame(0.1);
    EXPECT_EQ(coins.Content(), "250 coins");
    engine.StepFrame(0.3);
    EXPECT_EQ(coins.Content(), "1000 coins");
    engine.StepFrame(0.1);
    EXPECT_EQ(coins.Content(), "1250 coins");
}

// A formatter that starts many tweens (enough to move every row) and kills one: the count
// being written carries on, the new ones run from the next frame, the killed one stops.
TEST_F(Tween, FormatterThatStartsAndKillsTweensLeavesTheCountRunning) {
    auto& coins = engine.CreateObject("txtCoin").AddBehaviour<engine::Text>();
    const engine::TweenId doomed = tweens.Scale(meter, {5, 5, 5}, 1.0, Ease::Linear);
    std::vector<engine::Image*> bars;
    for (int i = 0; i < 64; ++i) {
        bars.push_back(&engine.CreateObject("bar").AddBehaviour<engine::Image>());
    }
    bool started = false;
    tweens.Count(coins, 0, 100, 0.2, Ease::Linear, [&](double v) {
        // `exchange` returns the old flag and sets it, so the tweens are started on the first call
        // and not again on the second.
        if (!std::exchange(started, true)) {
            for (engine::Image* bar : bars) {
                tweens.Fill(*bar, 0.0f, 0.2, Ease::Linear);
            }
            tweens.Kill(doomed);
        }
        return fmt::format("{:.0f}", v);
    });
    engine.StepFrame(0.1);
    EXPECT_EQ(coins.Content(), "50");
    EXPECT_EQ(bars.back()->FillAmount(), 1.0f);  // started this frame: it has run for no time
    // Read after the step in which the kill happened, so the test does not depend on whether the
    // doomed tween was advanced before the formatter ran. It must simply not move from here.
    const Vec3 stopped = meter.GetTransform().LocalScale();
    engine.StepFrame(0.1);
    EXPECT_EQ(coins.Content(), "100");
    EXPECT_NEAR(bars.back()->FillAmount(), 0.5f, 1e-6f);
    EXPECT_EQ(meter.GetTransform().LocalScale(), stopped);
    engine.StepFrame(0.1);
    EXPECT_EQ(bars.front()->FillAmount(), 0.0f);
    EXPECT_EQ(tweens.RunningCount(), 0u);
}

// ---- the tween animation a scene sets up

TEST_F(Tween, LoopModesCarryOnPastTheEnd) {
    using engine::LoopMode;
    // Restart keeps the fraction past each whole second: 2.75 gives 0.75. Yoyo runs backwards in
    // odd seconds: 1.25 gives 1 - 0.25 = 0.75, while 2.25 is going forwards again and gives 0.25.
    const LoopCase cases[] = {
        {LoopMode::None, 0.25, 0.25f, true},    {LoopMode::None, 1.0, 1.0f, false},
        {LoopMode::None, 1.5, 1.0f, false},     {LoopMode::Restart, 1.25, 0.25f, true},
        {LoopMode::Restart, 2.75, 0.75f, true}, {LoopMode::Yoyo, 1.25, 0.75f, true},
        {LoopMode::Yoyo, 2.25, 0.25f, true},    {LoopMode::Yoyo, 3.5, 0.5f, true},
    };
    for (const LoopCase& c : cases) {
        engine::TweenAnimation& animation = Animated(c.loop);
        // Quarters are exact in binary, so the sum has no drift and 1.25 s takes exactly five
        // steps.
        for (double t = 0; t < c.seconds; t += 0.25) {
            engine.StepFrame(0.25);
        }
        EXPECT_NEAR(image->FillAmount(), c.fill, 1e-5f)
            << "loop " << static_cast<int>(c.loop) << " after " << c.seconds << " s";
        EXPECT_EQ(animation.IsPlaying(), c.playing);
        animation.Object().Remove();
        // A step of no length lets the removal take effect before the next case creates its own
        // object.
        engine.StepFrame(0.0);
    }
}

TEST_F(Tween, PauseHoldsAndPlayCarriesOn) {
    engine::TweenAnimation& animation = Animated(engine::LoopMode::None);
    engine.StepFrame(0.25);
    animation.Pause();
    EXPECT_FALSE(animation.IsPlaying());
    // Half a second passes while paused. If it counted, the fill would be 0.75 here and the
    // animation would end too early below.
    Frames(30);
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.25f);
    animation.Play();
    Frames(2, 0.25);
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.75f);
    engine.StepFrame(0.25);
    EXPECT_EQ(image->FillAmount(), 1.0f);
    EXPECT_FALSE(animation.IsPlaying());

    animation.Play();  // after its end it starts over
    engine.StepFrame(0.25);
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.25f);
}

TEST_F(Tween, AnimationSetToPlayOnActivationStartsOverWhenShownAgain) {
    engine::TweenAnimation& animation = Animated(engine::LoopMode::None);
    Frames(2, 0.25);
    // Switching off and on counts as a new activation, so the 0.5 reached so far is dropped.
    // Carrying on would give 0.75 after the next step.
    animation.Object().SetSwitchedOn(false);
    animation.Object().SetSwitchedOn(true);
    engine.StepFrame(0.25);
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.25f);
}

TEST_F(Tween, AnimationNotSetToPlayOnActivationWaitsForPlay) {
    engine::TweenAnimation& animation = Animated(engine::LoopMode::None, false);
    // The property can still be changed here because the animation has not started. The object's
    // scale is the default 1, and half way to 2 is the 1.5 expected below.
    animation.property = engine::TweenAnimation::Property::Scale;
    animation.toScale = {2, 2, 2};
    animation.Object().SetSwitchedOn(false);
    animation.Object().SetSwitchedOn(true);
    Frames(10);
    EXPECT_FALSE(animation.IsPlaying());
    EXPECT_EQ(animation.GetTransform().LocalScale(), (Vec3{1, 1, 1}));

    animation.Play();
    Frames(2, 0.25);
    EXPECT_FLOAT_EQ(animation.GetTransform().LocalScale().y, 1.5f);
    // Unlike an animation that plays on activation, this one keeps its place when shown again: 0.5
    // s before hiding plus 0.25 s after gives 1.75, and the 60 hidden frames add nothing.
    animation.Object().SetSwitchedOn(false);  // holds still while hidden
    Frames(60);
    animation.Object().SetSwitchedOn(true);
    engine.StepFrame(0.25);
    EXPECT_FLOAT_EQ(animation.GetTransform().LocalScale().y, 1.75f);
}

}  // namespace
}  // namespace enginetest
