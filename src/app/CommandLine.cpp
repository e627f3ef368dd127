#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <system_error>
#include <type_traits>

namespace app {

namespace {

// A number in decimal only: "010" is ten, and no other base ("0x10"), sign ("+1") or space
// passes. A whole number past its type's range does not read either.
template <class Number>
bool ReadDecimal(const std::string& text, Number& value) {
    if constexpr (std::is_integral_v<Number>) {
        const char* end = text.data() + text.size();
        auto [stop, error] = std::from_chars(text.data(), end, value);
        return error == std::errc() && stop == end;
    } else {
        return !text.empty() && text.find_first_not_of("0123456789.eE-") == std::string::npos &&
               CLI::detail::lexical_cast(text, value);
    }
}

// A number option's check: `accept` says whether the text reads as an allowed number;
// `needs` completes the message "--option needs ..." otherwise. A whole number passes on in
// its plain decimal form, so the option reads it as the player typed it.
template <class Number, class Accept>
CLI::Validator NumberCheck(Accept accept, std::string needs) {
    return CLI::Validator(
        [accept, needs](std::string& text) -> std::string {
            Number value{};
            if (!ReadDecimal(text, value) || !accept(value)) {
                return "needs " + needs + ", not \"" + text + "\"";
            }
            if constexpr (std::is_integral_v<Number>) {
                text = std::to_string(value);
            }
            return {};
        },
        "");
}

// --frames: a whole number of frames from 0 to a week's.
const CLI::Validator kRunFrames = NumberCheck<std::int64_t>(
    [](std::int64_t frames) { return frames >= 0 && frames <= kMaxRunFrames; },
    "a whole number of frames from 0 to " + std::to_string(kMaxRunFrames));

// --seed: any 32-bit seed.
const CLI::Validator kSeed = NumberCheck<std::uint32_t>([](std::uint32_t) { return true; },
                                                        "a whole number from 0 to 4294967295");

// --seconds: a finite number of seconds from 0 up to a week.
const CLI::Validator kRunSeconds = NumberCheck<double>(
    [](double seconds) {
        return std::isfinite(seconds) && seconds >= 0 && seconds <= kMaxRunSeconds;
    },
    "a number of seconds from 0 to " + std::to_string(static_cast<long>(kMaxRunSeconds)));

// A text option's value that is itself an option ("--data-dir --events") is a mistake in
// the command, never a folder or file name.
const CLI::Validator kNotAnOption(
    [](std::string& text) -> std::string {
        if (text.rfind("--", 0) == 0) {
            return "needs a value, not the option \"" + text + "\"";
        }
        return {};
    },
    "");

// --window: WIDTHxHEIGHT, each from 160 to 16384 pixels.
bool ReadWindowSize(const std::string& text, WindowSize& size) {
    const std::size_t x = text.find('x');
    if (x == std::string::npos) {
        return false;
    }
    int width = 0;
    int height = 0;
    if (!ReadDecimal(text.substr(0, x), width) || !ReadDecimal(text.substr(x + 1), height)) {
        return false;
    }
    constexpr int kSmallest = 160;
    constexpr int kLargest = 16384;
    if (width < kSmallest || height < kSmallest || width > kLargest || height > kLargest) {
        return false;
    }
    size = {width, height};
    return true;
}

// The option set, writing into `options`; the same set prints the usage.
void DescribeOptions(CLI::App& cli, RunOptions& options, std::string& windowText) {
    cli.description("A drift-driving game. Without a display it runs headless.");
    cli.footer("The player's files are in " + DefaultDataDir().string() +
               " unless --data-dir says otherwise.");
    cli.allow_extras();
    cli.set_help_flag("-h,--help", "show this text");
    cli.add_option("--frames", options.frames, "stop after N frames")
        ->type_name("N")
        ->transform(kRunFrames);
    cli.add_option("--seconds", options.seconds, "stop after S seconds")
        ->type_name("S")
        ->transform(kRunSeconds);
    cli.add_option("--data-dir", options.dataDir, "folder for the player's files")
        ->type_name("DIR")
        ->check(kNotAnOption)
        ->check([](const std::string& dir) {
            return dir.empty() ? std::string("needs a folder") : std::string();
        });
    cli.add_flag("--events", options.events,
                 "print how often each analytics event was recorded, then exit")
        ->disable_flag_override();
    cli.add_flag("--autoplay", options.autoplay, "let the bot play, as fast as the machine allows")
        ->disable_flag_override();
    cli.add_flag("--realtime", options.realtime, "pace an --autoplay run to the real clock")
        ->disable_flag_override();
    cli.add_option("--autoplay-mode", options.autoplayMode,
                   "the bot plays only this mode: free, level or police")
        ->type_name("MODE")
        ->transform(CLI::CheckedTransformer(
            std::map<std::string, std::int32_t>{{"free", 0}, {"level", 1}, {"police", 2}}));
    cli.add_option("--seed", options.seed, "seed of the game's random numbers")
        ->type_name("N")
        ->transform(kSeed);
    cli.add_flag("--headless", options.headless, "never open a window")->disable_flag_override();
    cli.add_option("--window", windowText, "window size in pixels, for example 1280x720")
        ->type_name("WxH")
        ->check(kNotAnOption);
    cli.add_flag("--fullscreen", options.fullscreen, "open the window full screen")
        ->disable_flag_override();
    cli.add_option("--screenshot", options.screenshot, "save a PNG of the window after the run")
        ->type_name("FILE")
        ->check(kNotAnOption);
    cli.add_option("--track", options.track, "play this track file in free mode")
        ->type_name("FILE")
        ->check(kNotAnOption);
}

}  // namespace

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args,
                                   const std::filesystem::path& defaultDataDir) {
    ParsedCommandLine result;
    result.options.dataDir = defaultDataDir;
    CLI::App cli("driftgame", "driftgame");
    std::string windowText;
    DescribeOptions(cli, result.options, windowText);
    // CLI11 reads the arguments last to first.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        cli.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        result.options.help = true;
        return result;
    } catch (const CLI::ParseError& e) {
        result.error = e.what();
        return result;
    }
    if (const std::vector<std::string> extras = cli.remaining(); !extras.empty()) {
        result.error = "unknown argument \"" + extras.front() + "\"";
        return result;
    }
    if (!windowText.empty()) {
        WindowSize size;
        if (!ReadWindowSize(windowText, size)) {
            result.error = "--window needs WIDTHxHEIGHT, each from 160 to 16384 pixels";
            return result;
        }
        result.options.window = size;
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
    CLI::App cli("driftgame", "driftgame");
    RunOptions options;
    std::string windowText;
    DescribeOptions(cli, options, windowText);
    return cli.help();
}

}  // namespace app
