#include "app/HeadlessRunner.h"

#include <chrono>
#include <thread>

namespace app {

std::int64_t RunHeadless(engine::Engine& engine, const RunOptions& options,
                         const std::atomic<bool>& stop) {
    using Clock = std::chrono::steady_clock;
    constexpr auto kFrame = std::chrono::microseconds(16'667);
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
        // The first frame steps one frame's length; later ones the real time that passed.
        // Autoplay runs on a manual clock of exactly one frame's length, so a seed and its
        // inputs always give the same run.
        const double frame = std::chrono::duration<double>(kFrame).count();
        double step = frames == 0 || options.autoplay
                          ? frame
                          : std::chrono::duration<double>(now - last).count();
        last = now;
        engine.StepFrame(step);
        ++frames;
        next += kFrame;
        if (!options.autoplay || options.realtime) {
            std::this_thread::sleep_until(next);
        }
    }
    return frames;
}

}  // namespace app
