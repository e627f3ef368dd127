/*
 * Checks the device services, namely opening web addresses and the machine settings, and the
 * random number generator. Addresses go to a launcher that the tests replace, so that nothing is
 * really started, except in one test that runs the default opener with an empty search path. The
 * memory reader is given files written for the purpose. The generator tests rest on fixed seeds,
 * so their draws are the same on each run.
 */
#include "platform/engine/device/Device.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/device/Random.h"
#include "platform/engine/storage/Log.h"

namespace {

using engine::Device;
using engine::Random;

TEST(DeviceTest, OpensOnlyPlainHttpAndHttpsAddresses) {
    struct Case {
        std::string url;
        bool opened;
    };
    // Accepted are http and https in any letter case with something after the two slashes. Blanks
    // and control characters are refused wherever they stand; the explicit length 22 keeps the
    // zero byte, which would otherwise end the string at 20 characters.
    const std::vector<Case> cases = {
        {"https://example.org/game?id=7&lang=en", true},
        {"http://example.org", true},
        {"HTTPS://EXAMPLE.ORG/Path", true},
        {"hTTp://x", true},
        {"market://details?id=7", false},
        {"ftp://example.org", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"example.org", false},
        {"", false},
        {"http://", false},
        {"https:/example.org", false},
        {"https//example.org", false},
        {" https://example.org", false},
        {"https://example.org/a b", false},
        {"https://example.org/\tx", false},
        {"https://example.org/\nrm -rf ~", false},
        {std::string("https://example.org/\0x", 22), false},
        {"https://example.org/\x7f", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + c.url + "\"");
        engine::LogCapture log;
        std::vector<std::string> launched;
        Device device;
        device.SetUrlLauncher([&launched](const std::string& url) {
            launched.push_back(url);
            return true;
        });

        EXPECT_EQ(device.OpenUrl(c.url), c.opened);

        if (c.opened) {
            // The address must arrive unchanged, its capitals included.
            EXPECT_EQ(launched, std::vector<std::string>{c.url});
            EXPECT_TRUE(log.Sink().Lines().empty());
        } else {
            EXPECT_TRUE(launched.empty());
            // Ends the test if the line is missing, since the checks below index it.
            ASSERT_EQ(log.Sink().Lines().size(), 1u);
            EXPECT_EQ(log.Sink().Lines()[0].level, engine::LogLevel::Error);
            // One line, whatever the address held.
            EXPECT_EQ(log.Sink().Lines()[0].text.find_first_of("\n\r\t"), std::string::npos);
        }
    }
}

TEST(DeviceTest, LauncherThatCannotStartMakesOpenUrlFailWithALogLine) {
    engine::LogCapture log;
    Device device;
    device.SetUrlLauncher([](const std::string&) { return false; });
    EXPECT_FALSE(device.OpenUrl("https://example.org"));
    EXPECT_TRUE(log.Contains("Could not start a program to open \"https://example.org\""));

    // Having no launcher counts as one that cannot start: the same result and the same line, which
    // is logged on each failure and so stands at two.
    device.SetUrlLauncher(nullptr);
    EXPECT_FALSE(device.OpenUrl("https://example.org"));
    EXPECT_EQ(log.Count("Could not start a program to open \"https://example.org\""), 2);
}

TEST(DeviceTest, DesktopOpenerThatIsNotInstalledFailsWithoutAShell) {
    // With an empty program search path the opener cannot be found; a shell would still
    // start and report success.
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("device-test-path-" + std::to_string(getpid()));
    // Empty, and named after the process id so that test runs side by side do not share it.
    std::filesystem::create_directories(folder);
    const char* previous = std::getenv("PATH");
    // Copied, because the pointer from getenv may no longer be valid once setenv changes the
    // variable.
    std::string saved = previous != nullptr ? previous : "";
    setenv("PATH", folder.c_str(), 1);

    engine::LogCapture log;
    Device device;
    bool opened = device.OpenUrl("https://example.org");

    // Put back before the checks, as the environment is shared by every test in the process.
    setenv("PATH", saved.c_str(), 1);
    std::filesystem::remove_all(folder);
    EXPECT_FALSE(opened);
    EXPECT_TRUE(log.Contains("Could not start a program to open \"https://example.org\""));
}

TEST(DeviceTest, SettingsStartFromTheMachineAndCanBeOverridden) {
    Device device;
    EXPECT_EQ(device.TotalMemoryMB(), Device::ReadTotalMemoryMB());
    EXPECT_GT(device.TotalMemoryMB(), 0);
    EXPECT_TRUE(device.IsNetworkReachable());
    EXPECT_EQ(device.ScreenSleepTimeout(), Device::kScreenSleepsAsSystem);
    EXPECT_FALSE(device.QuitRequested());

    // From here on the set values replace those read from the machine.
    device.SetTotalMemoryMB(512);
    device.SetNetworkReachable(false);
    device.SetScreenSleepTimeout(Device::kScreenAlwaysOn);
    device.RequestQuit();

    EXPECT_EQ(device.TotalMemoryMB(), 512);
    EXPECT_FALSE(device.IsNetworkReachable());
    EXPECT_EQ(device.ScreenSleepTimeout(), Device::kScreenAlwaysOn);
    EXPECT_TRUE(device.QuitRequested());
}

TEST(DeviceTest, TotalMemoryComesFromMemTotalOrTheFallback) {
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("device-test-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    struct Case {
        std::string contents;
        int expectedMB;
    };
    // kB are divided by 1024 and rounded down: 16318480 gives 15936, and 1023 gives 0, which
    // stands as a value read. The fallback is for a missing line or one without a number; the line
    // need not come first.
    const std::vector<Case> cases = {
        {"MemTotal:       16318480 kB\nMemFree:         1000 kB\n", 15936},
        {"MemFree:         1000 kB\nMemTotal: 2048 kB\n", 2},
        {"MemTotal:       1023 kB\n", 0},
        {"MemFree:         1000 kB\n", Device::kFallbackMemoryMB},
        {"MemTotal:       lots\n", Device::kFallbackMemoryMB},
        {"", Device::kFallbackMemoryMB},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.contents);
        std::filesystem::path file = folder / "meminfo";
        // The unnamed stream is destroyed at the end of this statement, which writes out and
        // closes the file before it is read.
        std::ofstream(file) << c.contents;
        EXPECT_EQ(Device::ReadTotalMemoryMB(file), c.expectedMB);
    }
    EXPECT_EQ(Device::ReadTotalMemoryMB(folder / "missing"), Device::kFallbackMemoryMB);
    std::filesystem::remove_all(folder);
}

TEST(RandomTest, SameSeedGivesTheSameSequenceOnEveryMachine) {
    Random a(2024);
    Random b(7);
    // Seeding again has to wipe out the start from 7 completely.
    b.Seed(2024);
    std::vector<int> drawn;
    for (int i = 0; i < 6; ++i) {
        int value = a.Between(0, 1000);
        EXPECT_EQ(value, b.Between(0, 1000));
        drawn.push_back(value);
    }
    // After six whole numbers both generators must still be at the same place, for fractions too.
    EXPECT_FLOAT_EQ(a.Value(), b.Value());
}

TEST(RandomTest, DrawsFollowTheGeneratorsFixedOutput) {
    // The generator's first outputs for seed 5489 are 3499211612, 581869302, 3890346734
    // and 3586334585 on every conforming library; the draws are their remainders by 100
    // and the first one over 2^32 - 1.
    Random random(5489);
    std::vector<int> draws;
    for (int i = 0; i < 4; ++i) {
        draws.push_back(random.Between(0, 100));
    }
    EXPECT_EQ(draws, (std::vector<int>{12, 2, 34, 85}));
    random.Seed(5489);
    EXPECT_FLOAT_EQ(random.Value(), 3499211612.0f / 4294967295.0f);
    random.Seed(5489);
    // The range holds 10 values: 3499211612 leaves 2 by 10, added to the minimum of 10.
    EXPECT_EQ(random.Between(10, 20), 12);

    // A range of 2^31 + 1 values fits only once into 2^32: raw outputs below 2^31 - 1 are
    // drawn again (the second one here), so no value comes up more often than another.
    random.Seed(5489);
    const int top = std::numeric_limits<int>::max();
    // The first output is high enough to be used: less 2147483649 it is 1351727963, and the
    // minimum of -2 makes it 1351727961.
    EXPECT_EQ(random.Between(-2, top), 3499211612 % 2147483649 - 2);
    // The second output, 581869302, is passed over, so this draw comes from the third.
    EXPECT_EQ(random.Between(-2, top), 3890346734 % 2147483649 - 2);
}

TEST(RandomTest, DrawsStayWithinTheirBounds) {
    struct IntCase {
        int min, highExcluded, lowest, highest;
    };
    // The last row spans 2^32 - 1 values, more than an int can hold, so the width cannot be worked
    // out in int.
    const std::vector<IntCase> intCases = {
        {0, 10, 0, 9},
        {-5, 5, -5, 4},
        {7, 8, 7, 7},
        {3, 3, 3, 3},  // empty: the minimum
        {9, 2, 9, 9},  // inverted: the minimum
        {std::numeric_limits<int>::min(), std::numeric_limits<int>::max(),
         std::numeric_limits<int>::min(), std::numeric_limits<int>::max() - 1},
    };
    Random random(99);
    for (const IntCase& c : intCases) {
        SCOPED_TRACE(::testing::Message() << c.min << ".." << c.highExcluded);
        for (int i = 0; i < 2000; ++i) {
            int value = random.Between(c.min, c.highExcluded);
            ASSERT_GE(value, c.lowest);
            ASSERT_LE(value, c.highest);
        }
    }
    struct FloatCase {
        float min, max, lowest, highest;
    };
    // Here the upper bound may be reached, and bounds in reverse order span the same range, unlike
    // the whole numbers, where an inverted range gives its minimum.
    const std::vector<FloatCase> floatCases = {
        {0, 1, 0, 1},   {-2.5f, 2.5f, -2.5f, 2.5f},   {4, 4, 4, 4},
        {3, -1, -1, 3}, {1e-3f, 1e30f, 1e-3f, 1e30f},
    };
    for (const FloatCase& c : floatCases) {
        SCOPED_TRACE(::testing::Message() << c.min << ".." << c.max);
        for (int i = 0; i < 2000; ++i) {
            float value = random.Between(c.min, c.max);
            ASSERT_GE(value, c.lowest);
            ASSERT_LE(value, c.highest);
        }
    }
}

TEST(RandomTest, EveryValueOfASmallRangeTurnsUp) {
    Random random(1);
    std::set<int> seen;
    for (int i = 0; i < 500; ++i) {
        seen.insert(random.Between(-3, 4));
    }
    // All seven values from -3 to 3, and no 4, since the upper bound is excluded.
    EXPECT_EQ(seen, (std::set<int>{-3, -2, -1, 0, 1, 2, 3}));
}

}  // namespace
