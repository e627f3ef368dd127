/*
 * Checks a store of typed keys (int, float or text) that answers from memory and saves to one file
 * in the background. The usual path is to change a store, save it, wait for the write, and open a
 * second store on the same file to see what the disk holds. WaitForWrites has to come before the
 * file or the error log is looked at, and its result tells whether the changes got there. Time
 * enters through Tick or the engine's frames, so the write-behind delay is tested without
 * sleeping. Two fixed texts, one for each format version, are the base for the loading tests and
 * for the damaged variants.
 */
#include "platform/engine/storage/Preferences.h"

#include "platform/engine/scene/Engine.h"
#include "platform/engine/storage/Log.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <stdlib.h>
#include "support/Files.h"
#include "support/LogLines.h"

#include <bit>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::Preferences;
using namespace std::string_literals;

using testsupport::ErrorCount;
using testsupport::ReadFile;
using testsupport::TempFolder;

// The stream is a temporary, closed at the end of the statement, so the bytes can be read as soon
// as this returns. Binary mode keeps line breaks as they are, which the byte-for-byte comparisons
// need.
void WriteFile(const fs::path& file, const std::string& contents) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << contents;
}

// `+=` extends the file name where `/` would add a folder level: number 2 gives
// "preferences.dat.damaged-2" beside the file.
fs::path Aside(const fs::path& file, int number) {
    fs::path aside = file;
    aside += ".damaged-" + std::to_string(number);
    return aside;
}

// Floats are compared by their bits because == calls -0.0 and 0.0 equal and a NaN unequal to
// itself.
std::uint32_t Bits(float value) {
    return std::bit_cast<std::uint32_t>(value);
}

using Stored = std::variant<std::int32_t, float, std::string>;

// The type held by the variant matters as much as the value: it picks the write in Put and the
// read in ExpectHolds.
struct Entry {
    std::string key;
    Stored value;
};

void Put(Preferences& prefs, const Entry& entry) {
    if (const auto* number = std::get_if<std::int32_t>(&entry.value)) {
        prefs.WriteInt(entry.key, *number);
    } else if (const auto* real = std::get_if<float>(&entry.value)) {
        prefs.WriteFloat(entry.key, *real);
    } else {
        prefs.WriteText(entry.key, std::get<std::string>(entry.value));
    }
}

// Each read passes a default unlike the stored value, so a missing key cannot pass.
void ExpectHolds(const Preferences& prefs, const Entry& entry) {
    EXPECT_TRUE(prefs.Holds(entry.key));
    if (const auto* number = std::get_if<std::int32_t>(&entry.value)) {
        // ~ flips every bit, so the default differs from any stored number: for 7 it is -8.
        EXPECT_EQ(prefs.ReadInt(entry.key, ~*number), *number);
    } else if (const auto* real = std::get_if<float>(&entry.value)) {
        // Flipping the lowest bit gives a default that differs even for the awkward values: for
        // 0.0f it is the smallest denormal.
        const float otherwise = std::bit_cast<float>(Bits(*real) ^ 1u);
        EXPECT_EQ(Bits(prefs.ReadFloat(entry.key, otherwise)), Bits(*real));
    } else {
        const std::string& text = std::get<std::string>(entry.value);
        EXPECT_EQ(prefs.ReadText(entry.key, text + "?"), text);
    }
}

// Keys and texts hold the characters the file format is built from, such as spaces, line breaks
// and whole look-alike records, so a reader that searched for separators instead of going by
// lengths would fail. The floats cover both zeros, denormals, infinities and a NaN with a payload.
// Keys must stay distinct, since all entries are stored before the first is checked. The s suffix
// keeps the bytes after a NUL, where a plain literal would be cut off.
std::vector<Entry> AwkwardEntries() {
    using Limits = std::numeric_limits<float>;
    return {
        {"", 7},
        {" ", -1},
        {"key with spaces", Limits::max()},
        {"a=b", std::numeric_limits<std::int32_t>::min()},
        {"=", std::numeric_limits<std::int32_t>::max()},
        {"line\nbreak", 0},
        {"\r\n", -0.0f},
        {"tab\tkey", 0.0f},
        {"ключ", Limits::denorm_min()},
        {"车", -Limits::denorm_min()},
        {"🚗 drift", 1e-40f},
        {"nul\0inside"s, -Limits::max()},
        {"end\n", Limits::infinity()},
        {"count 1\n", -Limits::infinity()},
        {"i 1 x 5\n", Limits::min()},
        {"0.1", 0.1f},
        {"quiet NaN with a payload", std::bit_cast<float>(0x7fc12345u)},
        {std::string(10'000, 'k'), 3.14159274f},
        {"CAR_NAME", "Drift King"s},
        {"empty string", ""s},
        {"newline", "\n"s},
        {"framing look-alike", "s 3 abc\nend\n"s},
        {"header look-alike", "driftgame-preferences 1\ncount 0\nend\n"s},
        {"non-ASCII", "Ünïcødé 😀 汽车"s},
        {"raw bytes", "\0\xff\x01"s},
        {"long", std::string(100'000, 'v')},
    };
}

TEST(Preferences, AwkwardKeysAndValuesSurviveSavingAndReloading) {
    TempFolder folder;
    const fs::path file = folder.Path() / "preferences.dat";
    const std::vector<Entry> entries = AwkwardEntries();
    {
        Preferences prefs(file);
        for (const Entry& entry : entries) {
            Put(prefs, entry);
        }
        for (std::size_t i = 0; i < entries.size(); ++i) {
            SCOPED_TRACE("in memory, entry " + std::to_string(i));
            ExpectHolds(prefs, entries[i]);
        }
    }  // leaving saves

    // The second round writes back what the first read, so reading may not round anything.
    for (int round = 1; round <= 2; ++round) {
        Preferences prefs(file);
        for (std::size_t i = 0; i < entries.size(); ++i) {
            SCOPED_TRACE("reload " + std::to_string(round) + ", entry " + std::to_string(i));
            ExpectHolds(prefs, entries[i]);
        }
        EXPECT_FALSE(prefs.Holds("never stored"));
        // Gives each round a real change, 1 and then 2; without one the store would equal its file
        // and Save would have nothing to write.
        prefs.WriteInt("round", round);
        prefs.Save();
        EXPECT_TRUE(prefs.WaitForWrites());
    }
}

// Writes between saves stay in memory; each save writes the latest value of every key
// written since the one before, whatever its type now, beside the keys left alone.
TEST(Preferences, EachSaveHoldsTheLatestValueOfEveryKeyWrittenSinceTheLastOne) {
    TempFolder folder;
    const fs::path file = folder.Path() / "preferences.dat";
    Preferences prefs(file);
    prefs.WriteInt("USER_GOLD", 1);
    prefs.WriteText("CAR_NAME", "Drift King");
    prefs.WriteInt("LEVEL", 4);
    prefs.Save();
    ASSERT_TRUE(prefs.WaitForWrites());
    // The 1001 writes to one key make one change for the next save, which must hold the last
    // value, 1000.
    for (int i = 0; i <= 1000; ++i) {
        prefs.WriteInt("USER_GOLD", i);
    }
    // The key held text in the file; the save must replace the type along with the value.
    prefs.WriteFloat("CAR_NAME", 2.5f);
    prefs.Save();
    ASSERT_TRUE(prefs.WaitForWrites());
    {
        // A second store shows what is on disk, while `prefs` would answer from its own memory.
        Preferences reread(file);
        EXPECT_EQ(reread.ReadInt("USER_GOLD"), 1000);
        EXPECT_EQ(reread.ReadFloat("CAR_NAME"), 2.5f);
        EXPECT_EQ(reread.ReadInt("LEVEL"), 4);
    }
    prefs.WriteInt("USER_GOLD", 7);
    prefs.WriteInt("USER_GOLD", 1000);  // back to what the file holds: written again all the same
    prefs.Erase("LEVEL");
    prefs.Save();
    ASSERT_TRUE(prefs.WaitForWrites());
    Preferences reread(file);
    EXPECT_EQ(reread.ReadInt("USER_GOLD"), 1000);
    EXPECT_FALSE(reread.Holds("LEVEL"));
    EXPECT_EQ(reread.ReadFloat("CAR_NAME"), 2.5f);
}

// Reading never converts between types. The int 5 read as a float gives the default, and so does
// the text "7" read as an int. A key that is present with another type therefore reads like a
// missing one, and Holds is what tells them apart.
TEST(Preferences, AbsentKeysAndOtherTypesReadAsTheDefault) {
    Preferences prefs;
    EXPECT_FALSE(prefs.Holds("USER_GOLD"));
    EXPECT_EQ(prefs.ReadInt("USER_GOLD"), 0);
    EXPECT_EQ(prefs.ReadInt("USER_GOLD", 25), 25);
    EXPECT_EQ(prefs.ReadFloat("USER_GOLD"), 0.0f);
    EXPECT_EQ(prefs.ReadFloat("USER_GOLD", 2.5f), 2.5f);
    EXPECT_EQ(prefs.ReadText("USER_GOLD"), "");
    EXPECT_EQ(prefs.ReadText("USER_GOLD", "none"), "none");

    prefs.WriteInt("int", 5);
    prefs.WriteFloat("float", 1.5f);
    prefs.WriteText("string", "7");
    struct Case {
        std::string key;
        std::int32_t asInt;
        float asFloat;
        std::string asString;
    };
    // Each row reads one key in all three ways; the defaults -1, -1.0f and "default" stand in the
    // two columns whose type does not match.
    const std::vector<Case> cases = {
        {"int", 5, -1.0f, "default"},
        {"float", -1, 1.5f, "default"},
        {"string", -1, -1.0f, "7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_TRUE(prefs.Holds(c.key));
        EXPECT_EQ(prefs.ReadInt(c.key, -1), c.asInt);
        EXPECT_EQ(prefs.ReadFloat(c.key, -1.0f), c.asFloat);
        EXPECT_EQ(prefs.ReadText(c.key, "default"), c.asString);
    }

    // Storing another type replaces the value and its type.
    prefs.WriteText("int", "five");
    // The key holds text by now, so the int 5 from before must be gone and not linger beside it.
    EXPECT_EQ(prefs.ReadInt("int", -1), -1);
    EXPECT_EQ(prefs.ReadText("int"), "five");
}

TEST(Preferences, DeletedKeysStayDeletedAfterReloading) {
    TempFolder folder;
    const fs::path file = folder.Path() / "preferences.dat";
    {
        // There is no call to Save in this test: a store writes its pending changes when it is
        // destroyed, and the next block reads them from the file.
        Preferences prefs(file);
        prefs.WriteInt("a", 1);
        prefs.WriteFloat("b", 2.0f);
        prefs.WriteText("c", "3");
        prefs.Erase("b");
        // Erasing a key that was not stored must do nothing, and must not disturb the others.
        prefs.Erase("never stored");
        EXPECT_TRUE(prefs.Holds("a"));
        EXPECT_FALSE(prefs.Holds("b"));
        EXPECT_EQ(prefs.ReadFloat("b", -1.0f), -1.0f);
        EXPECT_TRUE(prefs.Holds("c"));
    }
    {
        Preferences prefs(file);
        EXPECT_EQ(prefs.ReadInt("a"), 1);
        EXPECT_FALSE(prefs.Holds("b"));
        EXPECT_EQ(prefs.ReadText("c"), "3");
        prefs.DeleteAll();
        EXPECT_FALSE(prefs.Holds("a"));
        EXPECT_FALSE(prefs.Holds("c"));
    }
    Preferences prefs(file);
    EXPECT_FALSE(prefs.Holds("a"));
    EXPECT_FALSE(prefs.Holds("c"));
}

TEST(Preferences, OnlyRealChangesNeedSaving) {
    TempFolder folder;
    // `change` is applied to a store that has just been saved, and `changed` says whether
    // HasUnsavedChanges must then be true. Equality goes by type and bits: -0.0f over -0.0f is no
    // change, but 0.0f over it is, and so is 5.0f over the int 5.
    struct Case {
        std::string name;
        std::function<void(Preferences&)> change;
        bool changed;
    };
    const std::vector<Case> cases = {
        {"the same int", [](Preferences& p) { p.WriteInt("int", 5); }, false},
        {"the same string", [](Preferences& p) { p.WriteText("string", "x"); }, false},
        {"the same float", [](Preferences& p) { p.WriteFloat("float", -0.0f); }, false},
        {"+0 over -0", [](Preferences& p) { p.WriteFloat("float", 0.0f); }, true},
        {"the same number as a float", [](Preferences& p) { p.WriteFloat("int", 5.0f); }, true},
        {"deleting a missing key", [](Preferences& p) { p.Erase("missing"); }, false},
        {"deleting a key", [](Preferences& p) { p.Erase("int"); }, true},
        {"deleting all", [](Preferences& p) { p.DeleteAll(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Preferences prefs(folder.Path() / "preferences.dat");
        // All cases share one file, so a store opens with whatever the case before left there.
        // These three writes bring it back to the same starting values.
        prefs.WriteInt("int", 5);
        prefs.WriteText("string", "x");
        prefs.WriteFloat("float", -0.0f);
        prefs.Save();
        ASSERT_TRUE(prefs.WaitForWrites());
        c.change(prefs);
        EXPECT_EQ(prefs.HasUnsavedChanges(), c.changed);
    }
    // Relies on "deleting all" being the last case: its store saved the deletion when it ended, so
    // this one opens empty and has nothing to delete.
    Preferences emptied(folder.Path() / "preferences.dat");
    emptied.DeleteAll();
    EXPECT_FALSE(emptied.HasUnsavedChanges());
}

TEST(Preferences, TheFirstSaveCreatesTheMissingDataFolders) {
    TempFolder folder;
    const fs::path file = folder.Path() / "player" / "data" / "preferences.dat";
    {
        Preferences prefs(file);
        // Making a store leaves the disk alone; the folders come with the first write.
        EXPECT_FALSE(fs::exists(file.parent_path()));
        prefs.WriteInt("USER_GOLD", 5);
        prefs.Save();
        EXPECT_TRUE(prefs.WaitForWrites());
    }
    EXPECT_EQ(Preferences(file).ReadInt("USER_GOLD"), 5);
}

TEST(Preferences, ChangesReachTheFileOnceTheDelayHasPassedSinceTheFirstOne) {
    TempFolder folder;
    const fs::path file = folder.Path() / "preferences.dat";
    constexpr double kDelay = Preferences::kWriteBehindDelay;
    Preferences prefs(file);
    // Sets the store's clock: a change is dated by the latest Tick, here 10.0. The write is then
    // due at 10.0 + kDelay, although a second change follows at half the delay; counting from that
    // one would put it off to 10.0 + 1.5 * kDelay.
    prefs.Tick(10.0);
    prefs.WriteInt("USER_GOLD", 100);
    prefs.Tick(10.0 + kDelay / 2);
    prefs.WriteInt("USER_GOLD", 150);  // does not push the write back
    prefs.Tick(10.0 + kDelay * 0.99);
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(prefs.HasUnsavedChanges());

    prefs.Tick(10.0 + kDelay);
    EXPECT_TRUE(prefs.WaitForWrites());
    EXPECT_EQ(Preferences(file).ReadInt("USER_GOLD"), 150);

    // Moves the clock on before the next change, so its delay runs from 30.0 and not from the
    // earlier write.
    prefs.Tick(30.0);
    prefs.WriteInt("USER_GOLD", 200);
    prefs.Tick(30.0 + kDelay * 0.99);
    // If a write had been started too early, waiting makes sure it has reached the file, so the
    // check below would notice it.
    prefs.WaitForWrites();
    EXPECT_EQ(Preferences(file).ReadInt("USER_GOLD"), 150);
    prefs.Tick(30.0 + kDelay);
    prefs.WaitForWrites();
    EXPECT_EQ(Preferences(file).ReadInt("USER_GOLD"), 200);

    prefs.WriteInt("USER_GOLD", 300);
    // An explicit Save does not wait for the delay: the value gets to the file with no further
    // Tick.
    prefs.Save();
    prefs.WaitForWrites();
    EXPECT_EQ(Preferences(file).ReadInt("USER_GOLD"), 300);
}

// The running game writes the store by itself: on pause, on quit, and a moment after a change
// while frames run; resuming writes nothing. Only quitting waits for the disk.
TEST(Preferences, TheRunningGameWritesThemOnPauseOnQuitAndShortlyAfterAChange) {
    TempFolder folder;
    const fs::path file = folder.Path() / "preferences.dat";
    engine::Engine game({.preferencesFile = file});
    // Waits for a write under way, then reads the file through a store of its own. The default -1
    // shows a missing file or key and is none of the values used here.
    auto stored = [&] {
        game.Prefs().WaitForWrites();
        return Preferences(file).ReadInt("USER_GOLD", -1);
    };

    game.Prefs().WriteInt("USER_GOLD", 10);
    game.PauseApplication(true);
    EXPECT_EQ(stored(), 10);

    game.PauseApplication(false);
    game.Prefs().WriteInt("USER_GOLD", 20);
    // Still the value from the pause: neither resuming nor the change itself has started a write.
    EXPECT_EQ(stored(), 10);
    // Counts the frames of 0.25 seconds that make up the delay. The loop starts at 1 and so runs
    // one frame fewer, which leaves the single StepFrame after it to reach the delay. A delay of 2
    // seconds, for example, would give 8 frames, 7 of them in the loop. Since 0.25 is exact in
    // binary, adding it up brings in no rounding.
    const int framesToTheDelay = static_cast<int>(Preferences::kWriteBehindDelay / 0.25);
    for (int frame = 1; frame < framesToTheDelay; ++frame) {
        game.StepFrame(0.25);
    }
    EXPECT_EQ(stored(), 10);
    game.StepFrame(0.25);
    EXPECT_EQ(stored(), 20);

    game.Prefs().WriteInt("USER_GOLD", 30);
    game.QuitApplication();
    // Checked without WaitForWrites, because quitting must already have waited for the write.
    EXPECT_FALSE(game.Prefs().HasUnsavedChanges());
    EXPECT_EQ(Preferences(file).ReadInt("USER_GOLD", -1), 30);
}

// Exactly one error line, and it names both paths.
void ExpectOneErrorNaming(engine::LogCapture& log, const fs::path& file, const fs::path& other) {
    const std::vector<engine::LogLine> lines = log.Sink().Lines();
    // Counts lines of all levels, so a stray warning fails too, and stops here when there is no
    // first line to look at.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, engine::LogLevel::Error);
    // The quotes are part of the search: the set-aside path begins with the file's own path, so
    // without the closing quote a message naming just the set-aside file would match both checks.
    EXPECT_NE(lines[0].text.find('"' + file.string() + '"'), std::string::npos) << lines[0].text;
    EXPECT_NE(lines[0].text.find('"' + other.string() + '"'), std::string::npos) << lines[0].text;
}

// A file as format version 1 writes it: players' files in this form must keep loading.
const std::string kVersion1File =
    "driftgame-preferences 1\n"
    "count 4\n"
    "s 0  0 \n"
    "s 8 CAR_NAME 10 Drift\nKing\n"
    "i 9 USER_GOLD -250\n"
    "f 6 volume 3f400000\n"
    "end\n"s;

// The same store as format version 2 writes it, with the checksum of its body.
const std::string kVersion2File =
    "driftgame-preferences 2\n"
    "count 4\n"
    "s 0  0 \n"
    "s 8 CAR_NAME 10 Drift\nKing\n"
    "i 9 USER_GOLD -250\n"
    "f 6 volume 3f400000\n"
    "end\n"
    "crc32 7d7911cd\n"s;

// Changes the first match alone. `from` has to occur in the text: otherwise find returns npos and
// replace throws std::out_of_range, so a case that no longer fits the base text fails instead of
// testing an unchanged file.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    return text.replace(text.find(from), from.size(), to);
}

TEST(Preferences, FilesOfBothFormatVersionsLoadAndAreWrittenAsVersion2) {
    for (const std::string& contents : {kVersion1File, kVersion2File}) {
        // The first 23 characters are the header line, "driftgame-preferences 1" or
        // "driftgame-preferences 2".
        SCOPED_TRACE(contents.substr(0, 23));
        TempFolder folder;
        const fs::path file = folder.Path() / "preferences.dat";
        WriteFile(file, contents);
        engine::LogCapture log;
        Preferences prefs(file);
        EXPECT_TRUE(log.Sink().Lines().empty());
        // The record "s 0  0 " has an empty key and an empty text. The default "absent" tells it
        // from a key that is missing.
        EXPECT_EQ(prefs.ReadText("", "absent"), "");
        EXPECT_EQ(prefs.ReadText("CAR_NAME"), "Drift\nKing");
        EXPECT_EQ(prefs.ReadInt("USER_GOLD"), -250);
        EXPECT_EQ(prefs.ReadFloat("volume"), 0.75f);

        // Ends on the value that was loaded but leaves the store changed, so Save really rewrites
        // the file and a version 1 file comes out as version 2.
        prefs.WriteInt("USER_GOLD", 0);
        prefs.WriteInt("USER_GOLD", -250);
        prefs.Save();
        EXPECT_TRUE(prefs.WaitForWrites());
        // Compared byte for byte, so the order of the records, the float's hex digits and the
        // checksum are all held fixed.
        EXPECT_EQ(ReadFile(file), kVersion2File);
    }
}

// A version-1 text reframed as version 2, with the checksum of whatever its body says.
std::string WithChecksum(const std::string& version1) {
    // The checksum covers what follows the header line, from "count" through "end" and its line
    // break.
    const std::string body = version1.substr(version1.find('\n') + 1);
    const auto checksum =
        ::crc32(0L, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()));
    char line[32];
    // Eight lower-case hex digits with leading zeros, as the loader demands. The line takes 15
    // characters and the closing NUL, well within the buffer.
    std::snprintf(line, sizeof line, "crc32 %08lx\n", checksum);
    return "driftgame-preferences 2\n" + body + line;
}

TEST(Preferences, DamagedFilesAreSetAsideWithNothingLostAndTheStoreStartsEmpty) {
    TempFolder folder;
    const fs::path file = folder.Path() / "preferences.dat";
    const std::string& valid = kVersion1File;
    // The cases fail for different reasons. Those that edit kVersion2File leave a checksum that
    // does not fit, is misspelt, is missing or has bytes after it. Those through WithChecksum
    // carry a correct checksum, so the reader must refuse the spelling itself, such as -0250 for
    // -250. Those built on `valid` alone are mostly version 1 texts, which have no checksum to
    // catch the damage.
    std::vector<std::pair<std::string, std::string>> cases = {
        {"a flipped bit in a key", Replaced(kVersion2File, "CAR_NAME", "CAR_NAMA")},
        {"a flipped bit in a number", Replaced(kVersion2File, "-250", "-251")},
        {"a deleted digit", Replaced(kVersion2File, "-250", "-25")},
        {"a changed checksum", Replaced(kVersion2File, "7d7911cd", "7d7911ce")},
        {"an upper-case checksum", Replaced(kVersion2File, "7d7911cd", "7D7911CD")},
        {"no checksum", Replaced(kVersion2File, "crc32 7d7911cd\n", "")},
        {"bytes after the checksum", kVersion2File + "\n"},
        {"a leading zero", WithChecksum(Replaced(valid, "-250", "-0250"))},
        {"a plus sign", WithChecksum(Replaced(valid, "-250", "+250"))},
        {"minus zero", WithChecksum(Replaced(valid, "-250", "-0"))},
        {"an upper-case float", WithChecksum(Replaced(valid, "3f400000", "3F400000"))},
        {"a short float", WithChecksum(Replaced(valid, "3f400000", "3f40000"))},
        {"a float without leading zeros", Replaced(valid, "3f400000", "0x3f4")},
        {"a count with a leading zero", WithChecksum(Replaced(valid, "count 4", "count 04"))},
        {"a length with a leading zero", WithChecksum(Replaced(valid, "s 8 CAR", "s 08 CAR"))},
        {"keys out of order",
         WithChecksum(Replaced(Replaced(valid, "i 9 USER_GOLD -250\n", ""), "f 6 volume 3f400000\n",
                               "f 6 volume 3f400000\ni 9 USER_GOLD -250\n"))},
        {"not ours", "USER_GOLD=250\n"},
        {"another format version", Replaced(valid, "preferences 1", "preferences 2")},
        {"bytes after the end", valid + "x"},
        {"a record fewer than counted", Replaced(valid, "count 4", "count 5")},
        {"a record more than counted", Replaced(valid, "count 4", "count 3")},
        {"a record twice", Replaced(Replaced(valid, "count 4", "count 5"), "i 9 USER_GOLD -250\n",
                                    "i 9 USER_GOLD -250\ni 9 USER_GOLD -250\n")},
        {"an unknown type", Replaced(valid, "i 9 USER_GOLD", "x 9 USER_GOLD")},
        {"a bad number", Replaced(valid, "-250", "-25x")},
        {"a number beyond 32 bits", Replaced(valid, "-250", "2147483648")},
        {"a bad float", Replaced(valid, "3f400000", "3f4000zz")},
        {"a key longer than the file", Replaced(valid, "s 8 CAR_NAME", "s 800 CAR_NAME")},
        {"a string longer than the file", Replaced(valid, "CAR_NAME 10", "CAR_NAME 99")},
    };
    for (const std::string& whole : {kVersion1File, kVersion2File}) {
        // Every proper prefix of both files must be refused, from the empty file at length 0 to
        // the one that lacks just its last byte. The whole file is valid and so left out.
        for (std::size_t length = 0; length < whole.size(); ++length) {
            cases.emplace_back("cut short after " + std::to_string(length) + " bytes",
                               whole.substr(0, length));
        }
    }
    for (const auto& [name, contents] : cases) {
        SCOPED_TRACE(name);
        WriteFile(file, contents);
        engine::LogCapture log;
        {
            Preferences prefs(file);
            EXPECT_FALSE(prefs.Holds("USER_GOLD"));
            EXPECT_FALSE(prefs.Holds("CAR_NAME"));
            // The damaged file has been moved away by the constructor, before any save.
            EXPECT_FALSE(fs::exists(file));
            // The empty store counts as changed although nothing was written to it, so leaving
            // this block creates the fresh file that is read back below.
            EXPECT_TRUE(prefs.HasUnsavedChanges());
        }
        // Every byte the player had is kept beside the fresh file.
        EXPECT_EQ(ReadFile(Aside(file, 1)), contents);
        ExpectOneErrorNaming(log, file, Aside(file, 1));
        // The fresh file written on leaving reads back cleanly and empty.
        log.Sink().Clear();
        EXPECT_FALSE(Preferences(file).Holds("USER_GOLD"));
        EXPECT_TRUE(log.Sink().Lines().empty());
        // Frees the name for the next case, which expects number 1 again.
        fs::remove(Aside(file, 1));
    }
}

TEST(Preferences, EachSetAsideFileGetsTheNextFreeNameAndTheStoreStartsAfresh) {
    TempFolder folder;
    const fs::path file = folder.Path() / "preferences.dat";
    WriteFile(Aside(file, 1), "from an earlier run");
    WriteFile(file, "garbage");
    fs::create_directory(Aside(file, 3));  // names are tried from 1 up: 2 comes first
    {
        engine::LogCapture log;
        Preferences prefs(file);
        // Number 1 is taken by a file and 3 by a folder, so the first free number is 2; taking the
        // highest number plus one would give 4.
        ExpectOneErrorNaming(log, file, Aside(file, 2));
        prefs.WriteInt("USER_GOLD", 10);
        prefs.Save();
        EXPECT_TRUE(prefs.WaitForWrites());
    }
    EXPECT_EQ(Preferences(file).ReadInt("USER_GOLD"), 10);
    EXPECT_EQ(ReadFile(Aside(file, 1)), "from an earlier run");
    EXPECT_EQ(ReadFile(Aside(file, 2)), "garbage");
}

// Every single-bit change anywhere in a stored file is caught, in keys, numbers and framing.
TEST(Preferences, EverySingleBitFlipOfAStoredFileReadsAsDamaged) {
    // The unchanged file has to decode, or the refusals below would prove nothing.
    ASSERT_TRUE(engine::preferences_file::Decode(kVersion2File));
    for (std::size_t i = 0; i < kVersion2File.size(); ++i) {
        for (int bit = 0; bit < 8; ++bit) {
            std::string flipped = kVersion2File;
            // The checksum catches a flip in the body; the header and the checksum line need exact
            // matching. Flipping bit 5 of a "d" in the checksum gives "D", the same number in
            // upper case, which must still be refused. The header cannot turn into version 1 this
            // way, as "1" and "2" differ in two bits.
            flipped[i] = static_cast<char>(flipped[i] ^ (1 << bit));
            EXPECT_FALSE(engine::preferences_file::Decode(flipped))
                << "byte " << i << ", bit " << bit;
        }
    }
}

// Something that makes writing fail from `place` until `clear`. Both get the store so they can use
// its own paths. `place` runs twice in a test, first with no stored file and later with one, so it
// has to work in either state.
struct Obstacle {
    std::string name;
    fs::path (*file)(const fs::path& folder);
    std::function<void(const Preferences&)> place;
    std::function<void(const Preferences&)> clear;
};

fs::path FileInFolder(const fs::path& folder) {
    return folder / "preferences.dat";
}
// The parent "blocker" does not exist when the store is made. The obstacle later puts a regular
// file there, so the folder cannot be created.
fs::path FileUnderAFile(const fs::path& folder) {
    return folder / "blocker" / "preferences.dat";
}

const std::vector<Obstacle> kObstacles = {
    {"a folder where the temp file goes", FileInFolder,
     [](const Preferences& p) { fs::create_directory(p.TempFile()); },
     [](const Preferences& p) { fs::remove(p.TempFile()); }},
    {"a folder where the file goes", FileInFolder,
     [](const Preferences& p) {
         // Removing a file that is not there is no error, which the first placing relies on.
         fs::remove(p.File());
         fs::create_directory(p.File());
     },
     [](const Preferences& p) { fs::remove(p.File()); }},
    {"a regular file where the folder goes", FileUnderAFile,
     [](const Preferences& p) {
         // By the second placing this is a folder with the stored file in it, so it has to go with
         // its contents.
         fs::remove_all(p.File().parent_path());
         WriteFile(p.File().parent_path(), "not a folder");
     },
     [](const Preferences& p) { fs::remove(p.File().parent_path()); }},
};

TEST(Preferences, AFailedWriteKeepsTheValuesLogsOnceAndIsRetriedAfterTheDelay) {
    constexpr double kDelay = Preferences::kWriteBehindDelay;
    for (const Obstacle& obstacle : kObstacles) {
        SCOPED_TRACE(obstacle.name);
        TempFolder folder;
        const fs::path file = obstacle.file(folder.Path());
        engine::LogCapture log;
        Preferences prefs(file);
        // Placed after the store was made, so loading goes through without an error line and the
        // writes are the first to fail.
        obstacle.place(prefs);

        prefs.Tick(0.0);
        prefs.WriteInt("USER_GOLD", 100);
        prefs.WriteText("CAR_NAME", "Drifter");
        prefs.Tick(kDelay);
        EXPECT_FALSE(prefs.WaitForWrites());
        ASSERT_EQ(ErrorCount(log), 1);
        EXPECT_NE(log.Sink().Lines()[0].text.find('"' + file.string() + '"'), std::string::npos);
        // The second automatic try, one delay after the first. It fails as well but belongs to the
        // same run of failures, so the count of error lines checked below stays at 1.
        prefs.Tick(2 * kDelay);
        EXPECT_FALSE(prefs.WaitForWrites());
        // Save tries at once instead of waiting for the delay; the clock still stands at 2 *
        // kDelay when this try fails.
        prefs.Save();
        EXPECT_FALSE(prefs.WaitForWrites());
        EXPECT_EQ(ErrorCount(log), 1);
        EXPECT_TRUE(prefs.HasUnsavedChanges());
        EXPECT_EQ(prefs.ReadInt("USER_GOLD"), 100);
        EXPECT_EQ(prefs.ReadText("CAR_NAME"), "Drifter");

        // The next try waits a full delay after the failed one.
        obstacle.clear(prefs);
        // The last failure was at 2 * kDelay, so the next try is due at 3 * kDelay. At 2.5 the way
        // is already clear, yet nothing is tried and WaitForWrites still reports the changes as
        // not written.
        prefs.Tick(2.5 * kDelay);
        EXPECT_FALSE(prefs.WaitForWrites());
        prefs.Tick(3 * kDelay);
        EXPECT_TRUE(prefs.WaitForWrites());
        EXPECT_EQ(Preferences(file).ReadInt("USER_GOLD"), 100);
        EXPECT_EQ(Preferences(file).ReadText("CAR_NAME"), "Drifter");

        // After a success, a new failure is worth a new line.
        obstacle.place(prefs);
        prefs.WriteInt("USER_GOLD", 200);
        // Fails at once with no Tick. A save got through since the last error line, so a second
        // line is due.
        prefs.Save();
        EXPECT_FALSE(prefs.WaitForWrites());
        EXPECT_EQ(ErrorCount(log), 2);
        obstacle.clear(prefs);
        prefs.Save();
        EXPECT_TRUE(prefs.WaitForWrites());
        EXPECT_EQ(Preferences(file).ReadInt("USER_GOLD"), 200);
    }
}

TEST(Preferences, AFailedWriteLeavesTheStoredFileAsItWas) {
    TempFolder folder;
    const fs::path file = folder.Path() / "preferences.dat";
    engine::LogCapture log;
    Preferences prefs(file);
    prefs.WriteInt("USER_GOLD", 100);
    prefs.WriteFloat("volume", 0.5f);
    prefs.Save();
    ASSERT_TRUE(prefs.WaitForWrites());
    const std::string before = ReadFile(file);

    // A folder at the temp file's path makes the write fail before the stored file is replaced.
    fs::create_directory(prefs.TempFile());
    prefs.WriteInt("USER_GOLD", 200);
    prefs.Erase("volume");
    prefs.Save();
    EXPECT_FALSE(prefs.WaitForWrites());
    EXPECT_EQ(ErrorCount(log), 1);
    // Neither the new gold value nor the erased key may show in the file: it keeps all its old
    // bytes, and a store opened on it loads both old values.
    EXPECT_EQ(ReadFile(file), before);
    Preferences stored(file);
    EXPECT_EQ(stored.ReadInt("USER_GOLD"), 100);
    EXPECT_EQ(stored.ReadFloat("volume"), 0.5f);
    // `prefs` still holds the unsaved changes and writes them when it is destroyed, so the path is
    // cleared first.
    fs::remove(prefs.TempFile());
}

}  // namespace
