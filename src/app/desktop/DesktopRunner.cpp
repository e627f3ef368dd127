/*
 * Turns the run options into window settings, keeps a DesktopGame alive for the length of the
 * frame loop and hands the loop a callback that runs one frame.
 */
#include "app/desktop/DesktopRunner.h"

#include "app/FrameLoop.h"
#include "app/desktop/DesktopGame.h"

namespace desktop {

std::optional<std::int64_t> RunDesktop(engine::Engine& engine, const app::RunOptions& options,
                                       const std::atomic<bool>& stop) {
    WindowSettings settings;
    settings.size = options.window.value_or(app::WindowSize{});
    settings.fullscreen = options.fullscreen;
    DesktopGame game(engine, settings);
    if (!game.IsOpen()) {
        return std::nullopt;
    }
    // Without vsync frames are paced by sleeping, never by spinning.
    const app::Pacing pacing{.fixedSteps = false, .sleep = !game.Vsync()};
    const std::int64_t frames = app::RunFrames(engine, options, stop, pacing,
                                               [&game](double step) { return game.Frame(step); });
    // Has to happen before `game` leaves scope, as the picture is redrawn with its renderer.
    if (options.screenshot) {
        game.SaveScreenshot(*options.screenshot);
    }
    return frames;
}

}  // namespace desktop
