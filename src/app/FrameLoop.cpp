/*
 * Repeats a caller's frame function until a limit, a quit request, the stop flag or the function
 * itself ends the run. One overload only supplies the real clock; the other holds the loop and
 * reads time solely through FrameClock. The end conditions are tested before each frame, then the
 * step is chosen, the frame runs, and the loop sleeps if asked.
 */
#include "app/FrameLoop.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace app {

namespace {

class SteadyFrameClock final : public FrameClock {
  public:
    TimePoint Now() override { return std::chrono::steady_clock::now(); }
    void SleepUntil(TimePoint wakeUp) override { std::this_thread::sleep_until(wakeUp); }
};

}  // namespace

std::int64_t RunFrames(engine::Engine& engine, const RunOptions& options,
                       const std::atomic<bool>& stop, Pacing pacing,
                       const std::function<bool(double step)>& frame) {
    SteadyFrameClock clock;
    return RunFrames(engine, options, stop, pacing, clock, frame);
}

std::int64_t RunFrames(engine::Engine& engine, const RunOptions& options,
                       const std::atomic<bool>& stop, Pacing pacing, FrameClock& clock,
                       const std::function<bool(double step)>& frame) {
    using TimePoint = FrameClock::TimePoint;
    const auto pace = std::chrono::duration_cast<TimePoint::duration>(
        std::chrono::duration<double>(kFrameSeconds));
    const TimePoint start = clock.Now();
    TimePoint next = start;
    engine::FrameSteps& steps = engine::FrameSteps::Of(engine);
    steps.Restart();
    std::int64_t frames = 0;
    while (!stop.load() && !engine.GetDevice().QuitRequested()) {
        // Tested before the frame runs, so a limit of 0 runs none and a limit of 3 returns 3.
        if (options.frames && frames >= *options.frames) {
            break;
        }
        const double seconds = std::chrono::duration<double>(clock.Now() - start).count();
        if (options.seconds && seconds >= *options.seconds) {
            break;
        }
        const double step = pacing.fixedSteps ? kFrameSeconds : steps.Next(seconds);
        if (!frame(step)) {
            break;
        }
        // A frame whose function returned false has already left the loop and is not counted.
        ++frames;
        if (pacing.sleep) {
            // After a stall the next frame starts at once, without a burst of frames to
            // catch up.
            next = std::max(next + pace, clock.Now() - pace);
            clock.SleepUntil(next);
        }
    }
    return frames;
}

}  // namespace app
