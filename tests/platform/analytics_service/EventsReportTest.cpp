/*
 * Tests how an events file is turned into a report: lines are parsed into names with a count of
 * the damaged ones, names are tallied and sorted, and a path that is not a regular file is
 * refused. The parser cases feed text through a string stream, while the refusal cases place real
 * entries in a temporary folder. Damage stays within its line, so good lines before and after it
 * still count.
 */
#include "platform/analytics_service/EventsReport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <sstream>
#include <string_view>

#include "support/Files.h"
#include "support/Platform.h"

namespace {

using analytics_service::CountEvents;
using analytics_service::EventCount;
using analytics_service::ReadEvents;
using Names = std::vector<std::string>;

// Inserts the name as it is, without escaping, so a case can also put raw bad bytes inside the
// quotes.
std::string Line(const std::string& name) {
    return R"({"time": "2026-01-31T18:04:05.123Z", "name": ")" + name + "\"}\n";
}

TEST(AnalyticsService, ReportReadsWhatADamagedFileStillHolds) {
    struct Case {
        const char* kind;
        std::string content;
        Names names;
        std::int64_t damaged;
    };
    // Four lines of bytes, NULs included, such as a file written over by something else.
    constexpr char kGarbage[] =
        "\x7f"
        "ELF\x02\x01\x00\x00\xff\xfe\n\x89PNG\r\n\x1a\n\x00\x00{\"";
    // The explicit length keeps the inner NULs and drops only the literal's own terminator. There
    // are three line breaks inside; the one added in the case makes four damaged lines.
    const std::string garbage(kGarbage, sizeof kGarbage - 1);
    // A line gives a name only if it is one complete JSON object with a single top-level name key
    // holding text; otherwise it counts once as damaged, and blank lines count as neither. The
    // time may be missing. A repeated name key spoils the line even when both values agree. In the
    // deep case, 10000 nested brackets that all close are accepted and the same with one closing
    // bracket is damaged, so the depth must not exhaust the stack. The oversized line has 70 *
    // 1024 = 71680 letters and still costs just itself.
    const std::vector<Case> cases = {
        {"intact", Line("a") + Line("b"), {"a", "b"}, 0},
        {"empty", "", {}, 0},
        {"blank lines", "\n" + Line("a") + "  \n\r\n" + Line("b") + "\n", {"a", "b"}, 0},
        {"windows line ends",
         R"({"time": 1, "name": "a"})"
         "\r\n",
         {"a"},
         0},
        {"only the top level's name key counts",
         R"({"extra": [1, {"name": "x"}], "y": {"name": "z"}, "name": "a", "ok": "name"})"
         "\n"
         R"({"x": "name", "y": [{"name": "z"}]})"
         "\n",
         {"a"},
         1},
        {"a name holding text one level down",
         R"({"name": {"name": "a"}})"
         "\n"
         R"({"name": ["a"]})"
         "\n",
         {},
         2},
        {"a key spelt with escapes is the name key",
         R"({"n\u0061me": "a"})"
         "\n"
         R"({"name": "b", "\u006eame": "b"})"
         "\n",
         {"a"},
         1},
        {"escaped NUL and line break kept in the name",
         R"({"name": "a\u0000b\nc\u00e9\ud83d\ude97"})"
         "\n",
         {std::string("a\0b\nc\xc3\xa9\xf0\x9f\x9a\x97", 11)},
         0},
        {"line of text", Line("a") + "hello world\n" + Line("b"), {"a", "b"}, 1},
        {"truncated last line",
         Line("a") + R"({"time": "2026-01-31T18:04:05.123Z", "na)",
         {"a"},
         1},
        {"last line cut inside the name",
         Line("a") + R"({"time": 1, "name": "_Level_Comp)",
         {"a"},
         1},
        {"binary garbage", Line("a") + garbage + "\n" + Line("b"), {"a", "b"}, 4},
        {"a NUL byte after an event",
         R"({"name":"a"})" + std::string(1, '\0') + "junk\n" + Line("b"),
         {"b"},
         1},
        {"a NUL byte inside the name", Line(std::string("a\0b", 3)), {}, 1},
        {"missing brace",
         R"({"name": "a")"
         "\n",
         {},
         1},
        {"trailing comma",
         R"({"name": "a",})"
         "\n",
         {},
         1},
        {"unknown escape",
         R"({"name": "a\q"})"
         "\n",
         {},
         1},
        {"lone surrogate",
         R"({"name": "\ud800"})"
         "\n"
         R"({"name": "\udc00x"})"
         "\n",
         {},
         2},
        {"raw control character", "{\"name\": \"a\tb\"}\n", {}, 1},
        {"leading zero",
         R"({"time": 01, "name": "a"})"
         "\n",
         {},
         1},
        {"bare word",
         R"({"time": nul, "name": "a"})"
         "\n",
         {},
         1},
        {"text after the object",
         R"({"name": "a"} x)"
         "\n"
         R"({"name": "a"}{"name": "b"})"
         "\n",
         {},
         2},
        {"not an object",
         R"(["name", "a"])"
         "\n"
         R"("a")"
         "\n",
         {},
         2},
        {"name not text",
         R"({"name": 5})"
         "\n"
         R"({"name": null})"
         "\n",
         {},
         2},
        {"no name",
         R"({"time": 5})"
         "\n"
         R"({"e": {"name": "a"}})"
         "\n",
         {},
         2},
        {"nested deep",
         "{\"t\": " + std::string(10000, '[') + std::string(10000, ']') + ", \"name\": \"a\"}\n" +
             "{\"t\": " + std::string(10000, '[') + "], \"name\": \"b\"}\n",
         {"a"},
         1},
        {"two names glued",
         R"({"name": "Level", "name": "_Start"})"
         "\n"
         R"({"name": "a", "x": 1, "name": "a"})"
         "\n",
         {},
         2},
        {"a name below the top level beside the event's own",
         R"({"e": {"name": "inner"}, "name": "a"})"
         "\n",
         {"a"},
         0},
        {"bytes that are not UTF-8", "{\"name\": \"bad \xff byte\"}\n" + Line("b"), {"b"}, 1},
        {"a line longer than any event", Line(std::string(70 * 1024, 'x')) + Line("b"), {"b"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        std::istringstream in(c.content);
        const auto contents = ReadEvents(in);
        EXPECT_EQ(contents.names, c.names);
        // Checking the count as well shows that a rejected line is reported and not skipped in
        // silence.
        EXPECT_EQ(contents.damagedLines, c.damaged);
    }
}

// What stands in the events file's place is checked before it is opened: a FIFO would wait
// for a writer forever, /dev/zero never ends.
TEST(AnalyticsService, ReportCannotReadWhatIsNotARegularFile) {
    namespace fs = std::filesystem;
    struct Case {
        const char* kind;
        // Puts the case's entry at the path. The function returns void because ASSERT_EQ leaves a
        // failing function with a plain return.
        void (*place)(const fs::path& file);
    };
    const Case cases[] = {
        {"a FIFO", [](const fs::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); }},
        {"a link to /dev/zero",
         [](const fs::path& file) { fs::create_symlink("/dev/zero", file); }},
        {"a folder", [](const fs::path& file) { fs::create_directory(file); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // The case is recognised by its text, so a change to that text in the table has to be made
        // here too.
        if (compat::kBrowser && std::string_view(c.kind) == "a FIFO") {
            continue;  // the browser build's files have no FIFOs
        }
        // A new folder for each case, since all of them use the same file name.
        testsupport::TempFolder folder;
        const fs::path file = folder.Path() / "analytics-events.jsonl";
        c.place(file);
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_FALSE(analytics_service::PrintEventsReport(file, out, err));
        // Nothing may go to the normal output, so that the error does not come with half a report.
        EXPECT_EQ(out.str(), "");
        EXPECT_EQ(err.str(), "error: cannot read " + file.string() + "\n");
    }
}

TEST(AnalyticsService, CountsMostFrequentFirstThenByName) {
    const Names names = {"_Pause_Game", "b", "LevelFail__Level_Level_4", "b", "_Pause_Game",
                         "a",           "b"};
    // `b` occurs three times and comes first. The last two both occur once, so the names decide:
    // by byte value the capital L sorts before the small a.
    const std::vector<EventCount> expected = {
        {"b", 3}, {"_Pause_Game", 2}, {"LevelFail__Level_Level_4", 1}, {"a", 1}};
    EXPECT_EQ(CountEvents(names), expected);
    EXPECT_TRUE(CountEvents({}).empty());
}

}  // namespace
