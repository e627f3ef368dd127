#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace {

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
    EXPECT_FALSE(defaults.options.frames);
    EXPECT_TRUE(app::ParseCommandLine({"--help"}, "/d").options.help);

    auto events = app::ParseCommandLine({"--events", "--data-dir", "/tmp/y"}, "/d");
    ASSERT_EQ(events.error, "");
    EXPECT_TRUE(events.options.events);
    EXPECT_EQ(events.options.dataDir, "/tmp/y");
}

TEST(CommandLine, RejectsBadArgumentsWithReason) {
    const std::vector<std::vector<std::string>> bad = {
        {"--frames"},         {"--frames", "ten"}, {"--frames", "-1"}, {"--frames", "3x"},
        {"--seconds", "nan"}, {"--seconds", "-2"}, {"--data-dir"},     {"--data-dir", ""},
        {"--fast"},           {"extra"},           {"--events=1"},
    };
    for (const auto& args : bad) {
        SCOPED_TRACE(args[0]);
        EXPECT_NE(app::ParseCommandLine(args, "/d").error, "");
    }
}

}  // namespace
