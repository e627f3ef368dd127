#include "app/FrameLoop.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace app {

std::int64_t RunFrames(engine::Engine& engine, const RunOptions& options,
                       const std::atomic<bool>& stop, Pacing pacing,
                       const std::function<bool(double step)>& frame) {
    using Clock = std::chrono::steady_clock;
    const auto pace =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrameSeconds));
    const Clock::time_point start = Clock::now();
    Clock::time_point last = start;
    Clock::time_point next = start;
    std::int64_t frames = 0;
    while (!stop.load() && !engine.GetDevice().QuitRequested()) {
        if (options.frames && frames >= *options.frames) {
            break;
        }
        const Clock::time_point now = Clock::now();
        if (options.seconds &&
            std::chrono::duration<double>(now - start).count() >= *options.seconds) {
            break;
        }
        const double step = frames == 0 || pacing.fixedSteps
                                ? kFrameSeconds
                                : std::chrono::duration<double>(now - last).count();
        last = now;
        if (!frame(step)) {
            break;
        }
        ++frames;
        if (pacing.sleep) {
            // After a stall the next frame starts at once, without a burst of frames to
            // catch up.
            next = std::max(next + pace, Clock::now() - pace);
            std::this_thread::sleep_until(next);
        }
    }
    return frames;
}

}  // namespace app
