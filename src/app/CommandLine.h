#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct RunOptions {
    bool help = false;
    bool events = false;  ///< print the counts of recorded analytics events instead of playing
    std::optional<std::int64_t> frames;  ///< stop after this many frames
    std::optional<double> seconds;       ///< stop after this much real time
    std::filesystem::path dataDir;       ///< where the player's files live
};

struct ParsedCommandLine {
    RunOptions options;
    std::string error;  ///< empty when the arguments were understood
};

/// Reads the arguments after the program name. `defaultDataDir` applies without --data-dir.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args,
                                   const std::filesystem::path& defaultDataDir);

/// The player's data folder: $XDG_DATA_HOME/driftgame when that is an absolute path, else
/// ~/.local/share/driftgame, else ./driftgame-data when HOME is not set either.
std::filesystem::path DefaultDataDir();

std::string Usage();

}  // namespace app
