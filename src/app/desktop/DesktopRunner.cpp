#include "app/desktop/DesktopRunner.h"

#include "app/desktop/DesktopGame.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace desktop {

namespace {

// Without vsync frames are paced to this rate by sleeping, never by spinning.
constexpr double kPacedFrameSeconds = 1.0 / 60.0;

}  // namespace

std::optional<std::int64_t> RunDesktop(engine::Engine& engine, const app::RunOptions& options,
                                       const std::atomic<bool>& stop) {
    WindowSettings settings;
    settings.size = options.window.value_or(app::WindowSize{});
    settings.fullscreen = options.fullscreen;
    DesktopGame game(engine, settings);
    if (!game.IsOpen()) {
        return std::nullopt;
    }
    using Clock = std::chrono::steady_clock;
    const auto pace = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(kPacedFrameSeconds));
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
        const double step =
            frames == 0 ? kPacedFrameSeconds : std::chrono::duration<double>(now - last).count();
        last = now;
        if (!game.Frame(step)) {
            break;
        }
        ++frames;
        if (!game.Vsync()) {
            next = std::max(next + pace, Clock::now() - pace);
            std::this_thread::sleep_until(next);
        }
    }
    if (options.screenshot) {
        game.SaveScreenshot(*options.screenshot);
    }
    return frames;
}

}  // namespace desktop
