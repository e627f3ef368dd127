#include "platform/engine/storage/Preferences.h"

#include <gtest/gtest.h>

#include "platform/engine/storage/Log.h"
#include "support/Files.h"
#include "support/LogLines.h"
#include "support/Platform.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

// Files the store must not read, or cannot: each is left where it is, and nothing the player
// had stored is lost, lowered or replaced once it can be read again.
namespace {

namespace fs = std::filesystem;
using engine::Preferences;
using testsupport::ErrorCount;
using testsupport::ReadFile;
using testsupport::TempFolder;

// What the player stored in an earlier run.
void StoreEarlierRun(const fs::path& file) {
    Preferences earlier(file);
    earlier.WriteInt("USER_GOLD", 250);
    earlier.WriteText("CAR_NAME", "Drift King");
    earlier.WriteFloat("volume", 0.75f);
}

// A fault stands in the file's way from `place` to `clear`. `open` is the store's way of
// opening the file; the fault seam sets what it fails with.
struct Fault {
    std::string name;
    std::function<void(const fs::path& file, const fs::path& kept)> place;
    std::function<void(const fs::path& file, const fs::path& kept)> clear;
    int openError = 0;  // for the seam: what opening fails with while the fault stands
    bool needsNonRoot = false;
};

// The stored file waits at `kept` while something else stands in its place.
void MoveAway(const fs::path& file, const fs::path& kept) {
    fs::rename(file, kept);
}
void RemoveAndRestore(const fs::path& file, const fs::path& kept) {
    fs::remove_all(file);
    fs::rename(kept, file);
}
void Nothing(const fs::path&, const fs::path&) {}

std::vector<Fault> Faults() {
    return {
        {"a FIFO",
         [](const fs::path& file, const fs::path& kept) {
             MoveAway(file, kept);
             ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
         },
         RemoveAndRestore},
        {"a link to /dev/zero",
         [](const fs::path& file, const fs::path& kept) {
             MoveAway(file, kept);
             fs::create_symlink("/dev/zero", file);
         },
         RemoveAndRestore},
        {"a folder",
         [](const fs::path& file, const fs::path& kept) {
             MoveAway(file, kept);
             fs::create_directories(file / "inside");
         },
         RemoveAndRestore},
        {"no permission to read it",
         [](const fs::path& file, const fs::path&) { fs::permissions(file, fs::perms::none); },
         [](const fs::path& file, const fs::path&) {
             fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
         },
         0, true},
        {"no permission (seam)", Nothing, Nothing, EACCES},
        {"no free file descriptor (seam)", Nothing, Nothing, EMFILE},
        {"an I/O error (seam)", Nothing, Nothing, EIO},
    };
}

// The seam's way of opening: fails with `error` while `faultStands`, after `passesAfter`
// failed tries when that is above 0.
engine::preferences_file::OpenFunction FailingOpen(std::shared_ptr<std::atomic<bool>> faultStands,
                                                   int error, int passesAfter = 0) {
    auto tries = std::make_shared<std::atomic<int>>(0);
    return [faultStands, error, passesAfter, tries](const char* path, int flags) {
        if (*faultStands && (passesAfter == 0 || ++*tries <= passesAfter)) {
            errno = error;
            return -1;
        }
        return ::open(path, flags);
    };
}

TEST(Preferences, AFileThatCannotBeReadIsLeftAloneAndGetsOnlyThisRunsNewKeysOnceItCanBe) {
    for (const Fault& fault : Faults()) {
        SCOPED_TRACE(fault.name);
        if (fault.needsNonRoot && ::geteuid() == 0) {
            continue;  // root reads any file: the seam cases stand in for it
        }
        if (compat::kBrowser && fault.name == "a FIFO") {
            continue;  // the browser build's files have no FIFOs
        }
        TempFolder folder;
        const fs::path file = folder.Path() / "preferences.dat";
        const fs::path kept = folder.Path() / "kept.dat";
        StoreEarlierRun(file);
        const std::string stored = ReadFile(file);
        auto faultStands = std::make_shared<std::atomic<bool>>(true);
        engine::preferences_file::OpenFunction open;
        if (fault.openError != 0) {
            open = FailingOpen(faultStands, fault.openError);
        }
        fault.place(file, kept);
        const fs::file_type placedType = fs::symlink_status(file).type();

        engine::LogCapture log;
        Preferences prefs(file, open);
        ASSERT_EQ(ErrorCount(log), 1);
        EXPECT_NE(log.Sink().Lines()[0].text.find('"' + file.string() + '"'), std::string::npos)
            << log.Sink().Lines()[0].text;
        EXPECT_FALSE(prefs.Holds("USER_GOLD"));
        ASSERT_TRUE(prefs.LatestNotice());
        EXPECT_EQ(prefs.LatestNotice()->text, Preferences::kUnreadableNotice);

        // This run's changes, saved while the fault stands: kept in memory, never written.
        prefs.Tick(0.0);
        prefs.WriteInt("USER_GOLD", 300);
        prefs.WriteText("NEW_KEY", "x");
        prefs.Erase("volume");
        prefs.Save();
        EXPECT_FALSE(prefs.WaitForWrites());
        prefs.Tick(5 * Preferences::kWriteBehindDelay);
        EXPECT_FALSE(prefs.WaitForWrites());
        EXPECT_EQ(prefs.ReadInt("USER_GOLD"), 300);
        EXPECT_EQ(ErrorCount(log), 1);
        EXPECT_EQ(fs::symlink_status(file).type(), placedType);
        EXPECT_FALSE(fs::exists(prefs.TempFile()));

        // Once the file reads again every key it holds keeps its value; this run adds only
        // the keys it does not hold. Nothing it held is lowered, replaced or deleted.
        *faultStands = false;
        fault.clear(file, kept);
        EXPECT_EQ(ReadFile(file), stored);
        prefs.WriteText("LATER_KEY", "y");  // after the merge was asked for, still kept
        prefs.Save();
        EXPECT_TRUE(prefs.WaitForWrites());
        EXPECT_EQ(prefs.ReadText("CAR_NAME"), "Drift King");
        EXPECT_EQ(prefs.ReadInt("USER_GOLD"), 250);
        const Preferences reloaded(file);
        for (const Preferences* seen : std::vector<const Preferences*>{&prefs, &reloaded}) {
            EXPECT_EQ(seen->ReadInt("USER_GOLD"), 250);
            EXPECT_EQ(seen->ReadText("CAR_NAME"), "Drift King");
            EXPECT_EQ(seen->ReadFloat("volume"), 0.75f);
            EXPECT_EQ(seen->ReadText("NEW_KEY"), "x");
            EXPECT_EQ(seen->ReadText("LATER_KEY"), "y");
        }
        EXPECT_EQ(ErrorCount(log), 1);
    }
}

// What the run deletes while the file cannot be read was never read from it: the file keeps
// its keys.
TEST(Preferences, DeletingWhileTheFileCannotBeReadNeverTakesWhatItHolds) {
    TempFolder folder;
    const fs::path file = folder.Path() / "preferences.dat";
    StoreEarlierRun(file);
    auto faultStands = std::make_shared<std::atomic<bool>>(true);
    engine::LogCapture log;
    Preferences prefs(file, FailingOpen(faultStands, EIO));
    prefs.WriteInt("before", 1);
    prefs.DeleteAll();
    prefs.Erase("CAR_NAME");
    prefs.WriteInt("after", 2);
    *faultStands = false;
    prefs.Save();
    EXPECT_TRUE(prefs.WaitForWrites());
    Preferences reloaded(file);
    EXPECT_EQ(reloaded.ReadInt("USER_GOLD"), 250);
    EXPECT_EQ(reloaded.ReadText("CAR_NAME"), "Drift King");
    EXPECT_FALSE(reloaded.Holds("before"));
    EXPECT_EQ(reloaded.ReadInt("after"), 2);
}

// No free descriptor for a moment at start: the read is tried again before the game goes on,
// and the file loads as if nothing had happened.
TEST(Preferences, AFirstReadThatFailsForAMomentIsTriedAgainBeforeTheGameGoesOn) {
    TempFolder folder;
    const fs::path file = folder.Path() / "preferences.dat";
    StoreEarlierRun(file);
    auto faultStands = std::make_shared<std::atomic<bool>>(true);
    engine::LogCapture log;
    Preferences prefs(file, FailingOpen(faultStands, EMFILE, 2));
    EXPECT_EQ(prefs.ReadInt("USER_GOLD"), 250);
    EXPECT_FALSE(prefs.LatestNotice());
    EXPECT_TRUE(log.Sink().Lines().empty());
}

// A regular file over the size cap is no store: it is set aside as damage, whole, and the
// game's later saves reach a fresh file.
TEST(Preferences, AFileOverTheSizeCapIsSetAsideAsDamagedAndSavingGoesOn) {
    TempFolder folder;
    const fs::path file = folder.Path() / "preferences.dat";
    std::ofstream(file, std::ios::binary).put('x');
    fs::resize_file(file, engine::preferences_file::kMaxSize + 1);
    fs::path aside = file;
    aside += ".damaged-1";
    engine::LogCapture log;
    {
        Preferences prefs(file);
        ASSERT_EQ(ErrorCount(log), 1);
        const std::string line = log.Sink().Lines()[0].text;
        EXPECT_NE(line.find('"' + file.string() + '"'), std::string::npos) << line;
        EXPECT_NE(line.find('"' + aside.string() + '"'), std::string::npos) << line;
        ASSERT_TRUE(prefs.LatestNotice());
        EXPECT_EQ(prefs.LatestNotice()->text, Preferences::kSetAsideNotice);
        prefs.WriteInt("USER_GOLD", 40);
        prefs.Save();
        EXPECT_TRUE(prefs.WaitForWrites());
    }
    EXPECT_EQ(fs::file_size(aside), engine::preferences_file::kMaxSize + 1);
    EXPECT_EQ(Preferences(file).ReadInt("USER_GOLD"), 40);
}

// The file, unreadable when the store was made, turns out damaged once it reads: it is set
// aside whole and this run's changes make the fresh file.
TEST(Preferences, AFileFoundDamagedOnALaterReadIsSetAsideAndThisRunKept) {
    TempFolder folder;
    const fs::path file = folder.Path() / "preferences.dat";
    std::ofstream(file, std::ios::binary) << "not a store";
    auto faultStands = std::make_shared<std::atomic<bool>>(true);
    engine::LogCapture log;
    Preferences prefs(file, FailingOpen(faultStands, EIO));
    prefs.WriteInt("USER_GOLD", 7);
    *faultStands = false;
    prefs.Save();
    EXPECT_TRUE(prefs.WaitForWrites());
    EXPECT_EQ(prefs.LatestNotice()->text, Preferences::kSetAsideNotice);
    EXPECT_EQ(ReadFile(folder.Path() / "preferences.dat.damaged-1"), "not a store");
    EXPECT_EQ(Preferences(file).ReadInt("USER_GOLD"), 7);
    EXPECT_EQ(ErrorCount(log), 2);  // unreadable, then damaged
}

// A full disk (here: the temp file leads to /dev/full): the error line, with the log off, and
// the player's notice come once per run of failures, and again only after a save got through.
TEST(Preferences, AFullDiskTellsThePlayerOncePerRunOfFailedSaves) {
    SKIP_IN_BROWSER_BUILD("/dev/full");
    TempFolder folder;
    const fs::path file = folder.Path() / "preferences.dat";
    engine::LogCapture log;
    engine::Log::SetEnabled(false);
    Preferences prefs(file);
    const auto fillDisk = [&prefs] { fs::create_symlink("/dev/full", prefs.TempFile()); };
    double now = 0.0;
    const auto saveAt = [&prefs, &now](double seconds) {
        now = seconds;
        prefs.Tick(now);
        return prefs.WaitForWrites();
    };
    fillDisk();
    prefs.WriteInt("GOLD", 1);
    EXPECT_FALSE(saveAt(Preferences::kWriteBehindDelay));
    ASSERT_TRUE(prefs.LatestNotice());
    EXPECT_EQ(prefs.LatestNotice()->text, "Progress cannot be saved: the disk is full");
    EXPECT_EQ(prefs.LatestNotice()->realTime, Preferences::kWriteBehindDelay);
    ASSERT_EQ(ErrorCount(log), 1);
    EXPECT_NE(log.Sink().Lines()[0].text.find("No space left on device"), std::string::npos);

    fillDisk();  // still full at the retry: the same run of failures, nothing new said
    EXPECT_FALSE(saveAt(3 * Preferences::kWriteBehindDelay));
    EXPECT_EQ(prefs.LatestNotice()->realTime, Preferences::kWriteBehindDelay);
    EXPECT_EQ(ErrorCount(log), 1);

    EXPECT_TRUE(saveAt(5 * Preferences::kWriteBehindDelay));  // space again
    EXPECT_EQ(Preferences(file).ReadInt("GOLD"), 1);

    fillDisk();
    prefs.WriteInt("GOLD", 2);
    EXPECT_FALSE(saveAt(7 * Preferences::kWriteBehindDelay));
    EXPECT_EQ(prefs.LatestNotice()->realTime, 7 * Preferences::kWriteBehindDelay);
    EXPECT_EQ(ErrorCount(log), 2);
}

// A write the disk never finishes (here: the temp file is a FIFO nobody reads) holds up
// neither the frame nor, past its bound, the quit, which says so in the log even while the
// log is switched off, and only once.
TEST(Preferences, QuittingGivesUpOnAWriteThatNeverEndsAndSaysSo) {
    SKIP_WITHOUT_THREADS();
    TempFolder folder;
    const fs::path file = folder.Path() / "preferences.dat";
    engine::LogCapture log;
    Preferences prefs(file);
    ASSERT_EQ(::mkfifo(prefs.TempFile().c_str(), 0644), 0);
    prefs.WriteInt("USER_GOLD", 1);
    prefs.Save();
    EXPECT_TRUE(prefs.HasUnsavedChanges());
    engine::Log::SetEnabled(false);
    prefs.SaveBeforeQuit();
    prefs.SaveBeforeQuit();  // as the engine's end does after its quit
    ASSERT_EQ(ErrorCount(log), 1);
    EXPECT_NE(log.Sink().Lines()[0].text.find("Gave up"), std::string::npos);
    // Opening the other end lets the stuck write go on, and fail, so the writer ends.
    const int reader = ::open(prefs.TempFile().c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_FALSE(prefs.WaitForWrites());
    ::close(reader);
}

}  // namespace
