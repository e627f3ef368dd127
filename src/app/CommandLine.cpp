#include "app/CommandLine.h"

#include <charconv>
#include <cstdlib>

namespace app {

namespace {

template <class Number>
bool ParseNumber(const std::string& text, Number& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

}  // namespace

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args,
                                   const std::filesystem::path& defaultDataDir) {
    ParsedCommandLine result;
    result.options.dataDir = defaultDataDir;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&]() -> const std::string* {
            return i + 1 < args.size() ? &args[++i] : nullptr;
        };
        if (arg == "--help" || arg == "-h") {
            result.options.help = true;
        } else if (arg == "--events") {
            result.options.events = true;
        } else if (arg == "--frames") {
            const std::string* v = value();
            std::int64_t frames = 0;
            if (v == nullptr || !ParseNumber(*v, frames) || frames < 0) {
                result.error = "--frames needs a whole number of frames, 0 or more";
                return result;
            }
            result.options.frames = frames;
        } else if (arg == "--seconds") {
            const std::string* v = value();
            double seconds = 0;
            if (v == nullptr || !ParseNumber(*v, seconds) || !(seconds >= 0)) {
                result.error = "--seconds needs a number of seconds, 0 or more";
                return result;
            }
            result.options.seconds = seconds;
        } else if (arg == "--data-dir") {
            const std::string* v = value();
            if (v == nullptr || v->empty()) {
                result.error = "--data-dir needs a folder";
                return result;
            }
            result.options.dataDir = *v;
        } else {
            result.error = "unknown argument \"" + arg + "\"";
            return result;
        }
    }
    return result;
}

std::filesystem::path DefaultDataDir() {
    // A relative folder in the variable does not count: it would move with the working
    // folder, so the desktop's rule is to ignore it.
    if (const char* xdg = std::getenv("XDG_DATA_HOME");
        xdg != nullptr && std::filesystem::path(xdg).is_absolute()) {
        return std::filesystem::path(xdg) / "driftgame";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / "driftgame";
    }
    return "driftgame-data";
}

std::string Usage() {
    return "Usage: driftgame [options]\n"
           "A drift-driving game. Without a display it runs headless.\n"
           "\n"
           "Options:\n"
           "  --frames N       stop after N frames\n"
           "  --seconds S      stop after S seconds of real time\n"
           "  --data-dir DIR   folder for the player's files (default: " +
           DefaultDataDir().string() +
           ")\n"
           "  --events         print how often each analytics event was recorded, then exit\n"
           "  --help           show this text\n";
}

}  // namespace app
