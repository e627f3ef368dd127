#include "app/FrameLoop.h"

#include "platform/engine/scene/Behaviour.h"
#include "platform/engine/scene/SceneObject.h"
#include "support/ManualFrameClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <vector>

namespace {

TEST(RunnerFrameLoop, StopsAtTheFirstBoundReachedAndStepsFixedFramesWhenAsked) {
    struct Case {
        const char* name;
        int quitAfter;  // the game asks to quit in this frame; 0 never
        int stopAfter;  // the stop flag turns true in this frame; 0 never
        int closeAt;    // the frame function refuses this frame; 0 never
        std::int64_t expected;
    };
    const Case cases[] = {
        {"frames bound", 0, 0, 0, 8},
        {"quit asked", 3, 0, 0, 3},
        {"stop flag", 0, 5, 0, 5},
        {"window closed", 0, 0, 4, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine engine;
        app::RunOptions options;
        options.frames = 8;
        std::atomic<bool> stop{false};
        std::vector<double> steps;
        const std::int64_t frames = app::RunFrames(
            engine, options, stop, {.fixedSteps = true, .sleep = false}, [&](double step) {
                const int frame = static_cast<int>(steps.size()) + 1;
                if (frame == c.closeAt) {
                    return false;
                }
                steps.push_back(step);
                if (frame == c.quitAfter) {
                    engine.GetDevice().RequestQuit();
                }
                if (frame == c.stopAfter) {
                    stop = true;
                }
                return true;
            });
        EXPECT_EQ(frames, c.expected);
        EXPECT_EQ(steps,
                  std::vector<double>(static_cast<std::size_t>(c.expected), app::kFrameSeconds));
    }
}

using testsupport::ManualFrameClock;

void ExpectNear(const std::vector<double>& actual, const std::vector<double>& expected,
                double tolerance) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i], expected[i], tolerance) << "at " << i;
    }
}

TEST(RunnerFrameLoop, PacesFramesAFrameApartAndStartsAtOnceAfterAStall) {
    constexpr double kFrame = 1000.0 / 60.0;  // milliseconds
    struct Case {
        const char* name;
        bool sleep;
        std::optional<std::int64_t> frames;
        std::optional<double> seconds;
        int stallAt;                  // this frame works 50 ms instead of 5; 0 never
        std::vector<double> starts;   // when each frame starts, ms
        std::vector<double> wakeUps;  // the wake-ups asked for after each frame, ms
    };
    const Case cases[] = {
        {"steady, bounded by --seconds",
         true,
         std::nullopt,
         0.09,
         0,
         {0, kFrame, 2 * kFrame, 3 * kFrame, 4 * kFrame, 5 * kFrame},
         {kFrame, 2 * kFrame, 3 * kFrame, 4 * kFrame, 5 * kFrame, 6 * kFrame}},
        // The stalled frame ends at 83.3 ms, past the next two wake-ups: the two frames after it
        // start without sleeping, then the pace of a frame apart holds again with no burst.
        {"a stall",
         true,
         7,
         std::nullopt,
         3,
         {0, kFrame, 2 * kFrame, 5 * kFrame, 5 * kFrame + 5, 6 * kFrame, 7 * kFrame},
         {kFrame, 2 * kFrame, 4 * kFrame, 5 * kFrame, 6 * kFrame, 7 * kFrame, 8 * kFrame}},
        {"no sleeping", false, 4, std::nullopt, 0, {0, 5, 10, 15}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine engine;
        app::RunOptions options;
        options.frames = c.frames;
        options.seconds = c.seconds;
        std::atomic<bool> stop{false};
        ManualFrameClock clock;
        std::vector<double> starts;
        std::vector<double> steps;
        const std::int64_t frames = app::RunFrames(
            engine, options, stop, {.fixedSteps = false, .sleep = c.sleep}, clock,
            [&](double step) {
                starts.push_back(clock.NowMilliseconds());
                steps.push_back(step * 1000.0);
                clock.Work(static_cast<int>(starts.size()) == c.stallAt ? 50.0 : 5.0);
                return true;
            });
        EXPECT_EQ(frames, static_cast<std::int64_t>(c.starts.size()));
        ExpectNear(starts, c.starts, 1e-3);
        ExpectNear(clock.wakeUps, c.wakeUps, 1e-3);
        // Each frame steps the time since the one before; the first, one frame's length.
        std::vector<double> expectedSteps = {kFrame};
        for (std::size_t i = 1; i < c.starts.size(); ++i) {
            expectedSteps.push_back(c.starts[i] - c.starts[i - 1]);
        }
        ExpectNear(steps, expectedSteps, 1e-3);
    }
}

}  // namespace

/// Counts the fixed steps (the physics' pace) of each frame.
class FixedStepCounter : public engine::Behaviour {
  public:
    std::vector<int> perFrame{0};

  private:
    void OnFixedStep() override { ++perFrame.back(); }
    void OnLateFrameStep() override { perFrame.push_back(0); }
};

TEST(RunnerFrameLoop, AStallStepsATenthOfASecondAtMostUnlessEveryFrameStepsOneFrame) {
    constexpr double kFrame = 1000.0 / 60.0;  // milliseconds
    struct Case {
        const char* name;
        bool fixedSteps;
        double stall;                // the second frame works this long, ms
        std::vector<double> steps;   // ms
        std::vector<int> fixedRuns;  // fixed steps of 20 ms in each frame
    };
    const Case cases[] = {
        // The frame after the stalled one starts at once (its own work, 5 ms, later); a stall
        // of 300 ms counts as 0.1 s: five fixed steps of catching up, not fifteen.
        {"a stall of 300 ms", false, 300, {kFrame, kFrame, 100, 5}, {0, 1, 5, 0}},
        {"a stall of 60 ms", false, 60, {kFrame, kFrame, 60, 5}, {0, 1, 3, 0}},
        {"the same run every time", true, 300, {kFrame, kFrame, kFrame, kFrame}, {0, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine engine;
        auto& counter = engine.CreateObject("Counter").AddBehaviour<FixedStepCounter>();
        app::RunOptions options;
        options.frames = 4;
        std::atomic<bool> stop{false};
        ManualFrameClock clock;
        std::vector<double> steps;
        app::RunFrames(engine, options, stop, {.fixedSteps = c.fixedSteps, .sleep = true}, clock,
                       [&](double step) {
                           steps.push_back(step * 1000.0);
                           engine.StepFrame(step);
                           clock.Work(steps.size() == 2 ? c.stall : 5.0);
                           return true;
                       });
        ExpectNear(steps, c.steps, 1e-3);
        counter.perFrame.pop_back();
        EXPECT_EQ(counter.perFrame, c.fixedRuns);
    }
}
