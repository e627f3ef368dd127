/*
 * Hands the shared frame loop a function that steps the engine and returns true, so it never ends
 * the run itself.
 */
#include "app/HeadlessRunner.h"

#include "app/FrameLoop.h"

namespace app {

std::int64_t RunHeadless(engine::Engine& engine, const RunOptions& options,
                         const std::atomic<bool>& stop) {
    const Pacing pacing{.fixedSteps = options.autoplay,
                        .sleep = !options.autoplay || options.realtime};
    return RunFrames(engine, options, stop, pacing, [&engine](double step) {
        engine.StepFrame(step);
        return true;
    });
}

}  // namespace app
