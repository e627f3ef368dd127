/*
 * Checks how the program's arguments become run options and where its data folder lies by default.
 * The folder tests replace environment variables for the length of one case and restore them
 * afterwards. The parser returns its options together with an error text, and an empty text means
 * success, so the tests look at that before they trust the options. Accepted and rejected values
 * are chosen in pairs on either side of a limit where there is one.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

/// Sets an environment variable (or unsets it, for nullopt) for its lifetime.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
        // The old value is copied before Set runs, because the pointer from getenv may no longer
        // be valid once the variable changes. A variable that was not set leaves old_ empty, and
        // the destructor then unsets it again.
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        Set(value);
    }
    ~ScopedEnv() { Set(old_); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    void Set(const std::optional<std::string>& value) {
        if (value) {
            setenv(name_, value->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    // Only the pointer is kept, so the name must outlive the object; the string literals used here
    // do.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(CommandLine, DefaultDataFolderFollowsTheDesktopsRules) {
    struct Case {
        std::optional<std::string> xdgDataHome;
        std::optional<std::string> home;
        std::string expected;
    };
    // XDG_DATA_HOME counts only when it is an absolute path: an empty or relative value falls back
    // to the folder under HOME. With neither variable set, the result is a relative folder.
    const std::vector<Case> cases = {
        {"/data/xdg", "/home/pat", "/data/xdg/driftgame"},
        {std::nullopt, "/home/pat", "/home/pat/.local/share/driftgame"},
        {"", "/home/pat", "/home/pat/.local/share/driftgame"},
        {"relative/share", "/home/pat", "/home/pat/.local/share/driftgame"},
        {std::nullopt, std::nullopt, "driftgame-data"},
        {"/data/xdg", std::nullopt, "/data/xdg/driftgame"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // Both variables are set in each case, even to unset, so the environment of the machine
        // running the test has no influence.
        ScopedEnv xdg("XDG_DATA_HOME", c.xdgDataHome);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(app::DefaultDataDir(), c.expected);
    }
}

TEST(CommandLine, ReadsBoundsAndDataFolder) {
    auto parsed = app::ParseCommandLine(
        {"--frames", "10", "--seconds", "2.5", "--data-dir", "/tmp/x"}, "/default");
    ASSERT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.frames, 10);
    EXPECT_EQ(parsed.options.seconds, 2.5);
    EXPECT_EQ(parsed.options.dataDir, "/tmp/x");
    EXPECT_FALSE(parsed.options.help);
    EXPECT_FALSE(parsed.options.events);

    auto defaults = app::ParseCommandLine({}, "/default");
    EXPECT_EQ(defaults.options.dataDir, "/default");
    // No bound given is different from a bound of 0, so the option stays empty.
    EXPECT_FALSE(defaults.options.frames);
    EXPECT_TRUE(app::ParseCommandLine({"--help"}, "/d").options.help);

    auto window = app::ParseCommandLine(
        {"--autoplay", "--window", "800x600", "--screenshot", "out.png", "--seed", "7"}, "/d");
    ASSERT_EQ(window.error, "");
    EXPECT_TRUE(window.options.autoplay);
    // ASSERT stops the test here, because the next lines dereference the optional.
    ASSERT_TRUE(window.options.window);
    EXPECT_EQ(window.options.window->width, 800);
    EXPECT_EQ(window.options.window->height, 600);
    EXPECT_EQ(window.options.screenshot, "out.png");
    EXPECT_EQ(window.options.seed, 7u);
    EXPECT_FALSE(window.options.autoplayMode);
    // The first pair is spelled out so that the list has a type; the others convert to it.
    for (const auto& [name, mode] : {std::pair{"free", 0}, {"level", 1}, {"police", 2}}) {
        auto bot = app::ParseCommandLine({"--autoplay", "--autoplay-mode", name}, "/d");
        ASSERT_EQ(bot.error, "") << name;
        EXPECT_EQ(bot.options.autoplayMode, mode);
    }

    auto events = app::ParseCommandLine({"--events", "--data-dir", "/tmp/y"}, "/d");
    ASSERT_EQ(events.error, "");
    EXPECT_TRUE(events.options.events);
    EXPECT_EQ(events.options.dataDir, "/tmp/y");
}

TEST(CommandLine, NumbersAreDecimalOnly) {
    // A leading zero does not mean octal: "010" must give 10, not 8. The seed is the largest
    // 32-bit unsigned value, 4294967295, and one more is rejected in the test below.
    auto parsed = app::ParseCommandLine(
        {"--frames", "010", "--seed", "4294967295", "--window", "0800x0600", "--seconds", "010"},
        "/d");
    ASSERT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.frames, 10);
    EXPECT_EQ(parsed.options.seed, 4294967295u);
    ASSERT_TRUE(parsed.options.window);
    EXPECT_EQ(parsed.options.window->width, 800);
    EXPECT_EQ(parsed.options.window->height, 600);
    EXPECT_EQ(parsed.options.seconds, 10.0);
    // The highest frame count allowed is itself accepted, while 36288001 is among the bad
    // arguments.
    EXPECT_EQ(app::ParseCommandLine({"--frames", "36288000"}, "/d").options.frames,
              app::kMaxRunFrames);
}

TEST(CommandLine, RejectsBadArgumentsWithReason) {
    // Each entry is a whole command line and must hold at least one argument, as the loop reads
    // args[0].
    const std::vector<std::vector<std::string>> bad = {
        {"--frames"},
        {"--frames", "ten"},
        {"--frames", "-1"},
        {"--frames", "3x"},
        {"--seconds", "nan"},
        {"--seconds", "-2"},
        {"--data-dir"},
        {"--data-dir", ""},
        {"--fast"},
        {"extra"},
        {"--events=1"},
        // A run without end is not a number of seconds.
        {"--seconds", "inf"},
        {"--seconds", "infinity"},
        {"--seconds", "1e308"},
        // An option where a value belongs is never taken as the value.
        {"--data-dir", "--events"},
        {"--screenshot", "--frames"},
        {"--window", "800"},
        {"--window", "80x60"},
        {"--window", "1280x"},
        {"--seed", "-"},
        // Decimal only, and nothing past a number's limit.
        {"--frames", "0x10"},
        {"--frames", "+5"},
        {"--frames", " 5"},
        {"--frames", "99999999999999999999"},
        {"--frames", "36288001"},
        {"--seconds", "0x10"},
        {"--seed", "0x10"},
        {"--seed", "-1"},
        {"--seed", "4294967296"},
        {"--window", "0x320x600"},
        {"--autoplay-mode", "race"},
        {"--autoplay-mode"},
    };
    for (const auto& args : bad) {
        SCOPED_TRACE(args[0]);
        // Only the presence of a reason is checked, so its wording can change freely.
        EXPECT_NE(app::ParseCommandLine(args, "/d").error, "");
    }
}

}  // namespace
