/*
 * Runs the game as a command-line program. Help and the events report end it early; otherwise it
 * reads an optional track, creates the data folder, builds the engine, opens the start scene and
 * runs in a window or headless until the runner returns. It then quits the game and prints a
 * summary. Exit code 2 means a bad command line or track file, 1 a failed report or data folder.
 */
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <system_error>
#include <utility>

#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"
#include "app/PlayerFiles.h"
#include "app/bot/Autoplay.h"
#include "app/desktop/DesktopRunner.h"
#include "platform/analytics_service/EventsReport.h"
#include "platform/engine/scene/Engine.h"
#include "scenes/Scenes.h"
#include "scenes/TrackFile.h"

namespace {

// Written by the signal handler and handed to both runners; atomic because a signal can arrive at
// any point.
std::atomic<bool> stopRequested{false};

// Only sets the flag: little else is allowed in a signal handler, and the quitting is left to
// main.
void RequestStop(int) {
    stopRequested.store(true);
}

}  // namespace

int main(int argc, char** argv) {
    const app::ParsedCommandLine parsed =
        app::ParseCommandLine({argv + 1, argv + argc}, app::DefaultDataDir());
    if (!parsed.error.empty()) {
        std::cerr << "driftgame: " << parsed.error << "\n\n" << app::Usage();
        return 2;
    }
    const app::RunOptions& options = parsed.options;
    if (options.help) {
        std::cout << app::Usage();
        return 0;
    }
    if (options.events) {
        const bool read = analytics_service::PrintEventsReport(app::EventsFile(options.dataDir),
                                                               std::cout, std::cerr);
        return read ? 0 : 1;
    }
    // Read before the folder and engine are made, so a bad track file ends the program without
    // creating either. Without the option it stays empty.
    std::optional<scenes::LevelRecord> track;
    if (options.track) {
        scenes::TrackFileResult read = scenes::ReadTrackFile(options.track->string());
        if (!read.track) {
            std::cerr << "driftgame: " << read.error << "\n";
            return 2;
        }
        track = std::move(read.track);
    }
    // With an error code, failure comes back as a value instead of an exception; a folder that
    // already exists is no error. The log and preferences files below live in this folder.
    std::error_code error;
    std::filesystem::create_directories(options.dataDir, error);
    if (error) {
        std::cerr << "driftgame: cannot create the data folder " << options.dataDir << ": "
                  << error.message() << "\n";
        return 1;
    }

    // Declared before the engine, so it is destroyed after it and is still there for the wait at
    // the end.
    const app::LogAndEvents logAndEvents = app::OpenLogAndEvents(options.dataDir);
    engine::Engine game(
        {.preferencesFile = app::PreferencesFile(options.dataDir), .randomSeed = options.seed});
    scenes::RegisterScenes(game.Scenes(), std::move(track));
    if (options.autoplay) {
        bot::Autoplay::SwitchOn(game, options.autoplayMode
                                          ? bot::Autoplay::PlanOfMode(*options.autoplayMode)
                                          : bot::Autoplay::DefaultPlan());
    }
    game.OpenScene(scenes::kStartScene);

    // Until here Ctrl+C ends the process at once; from here on it only raises the flag.
    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);
    const bool display =
        std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
    // Empty with no display, with the headless option, or when RunDesktop returns nothing. The
    // fallback tests the optional and not the count, so a window that ran 0 frames does not start
    // a headless run.
    const std::optional<std::int64_t> windowed =
        display && !options.headless ? desktop::RunDesktop(game, options, stopRequested)
                                     : std::nullopt;
    // Without a window (none could open) the game still runs, headless.
    const std::int64_t frames =
        windowed ? *windowed : app::RunHeadless(game, options, stopRequested);
    // Also when the game asked the device to quit: the quit steps have not run then.
    game.QuitApplication();
    std::cout << "driftgame: ran " << frames
              << (windowed ? " frames in a window" : " frames headless") << "; last scene \""
              << game.ActiveSceneName() << "\"; player files in " << options.dataDir.string()
              << "\n";
    if (options.autoplay) {
        std::cout << bot::Autoplay::Of(game).SummaryLine() << "\n";
    }
    logAndEvents.WaitBeforeQuit();
    return 0;
}
