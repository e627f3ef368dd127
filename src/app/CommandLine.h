#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

/// A window size in pixels, as given to --window WxH.
struct WindowSize {
    int width = 1280;
    int height = 720;
};

struct RunOptions {
    bool help = false;
    bool events = false;  ///< print the counts of recorded analytics events instead of playing
    std::optional<std::int64_t> frames;  ///< stop after this many frames
    std::optional<double> seconds;       ///< stop after this much time
    std::filesystem::path dataDir;       ///< where the player's files live
    bool autoplay = false;  ///< the bot plays, on game time at 60 frames a second, unpaced
    bool realtime = false;  ///< pace an autoplay run to the real clock
    /// The bot plays runs of this mode only (0 free, 1 level, 2 police), its own plan without.
    std::optional<std::int32_t> autoplayMode;
    std::uint32_t seed = 12345u;                      ///< seed of the game's random numbers
    bool headless = false;                            ///< never open a window, even with a display
    std::optional<WindowSize> window;                 ///< window size in pixels
    bool fullscreen = false;                          ///< open the window full screen
    std::optional<std::filesystem::path> screenshot;  ///< PNG of the window after the run
    std::optional<std::filesystem::path> track;       ///< a track file played in free mode
};

struct ParsedCommandLine {
    RunOptions options;
    std::string error;  ///< empty when the arguments were understood
};

/// The longest --seconds a run accepts: a week. Longer, infinite or not-a-number values
/// are refused rather than read as a run without end.
inline constexpr double kMaxRunSeconds = 7 * 24 * 3600.0;
/// The most --frames a run accepts: a week of frames at 60 a second. Numbers on the command
/// line are read in decimal only; one past its limit is an error.
inline constexpr std::int64_t kMaxRunFrames = std::int64_t{7} * 24 * 3600 * 60;

/// Reads the arguments after the program name. `defaultDataDir` applies without --data-dir.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args,
                                   const std::filesystem::path& defaultDataDir);

/// The player's data folder: $XDG_DATA_HOME/driftgame when that is an absolute path, else
/// ~/.local/share/driftgame, else ./driftgame-data when HOME is not set either.
std::filesystem::path DefaultDataDir();

std::string Usage();

}  // namespace app
