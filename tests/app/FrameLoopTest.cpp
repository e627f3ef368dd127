#include "app/FrameLoop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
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

}  // namespace
