#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/storage/PreferencesFile.h"
#include "platform/engine/storage/PreferencesWriter.h"

namespace engine {

/// The player's stored preferences: 32-bit ints, 32-bit floats and strings by key.
/// Main thread only. Writes are cheap in memory; the store persists itself to one file
/// (replaced atomically) on Save(), and by itself shortly after any change (see Tick). The
/// file is read again, written and synced on a thread of its own: no call here waits for the
/// disk, except SaveBeforeQuit (and the first read, when the store is made).
///
/// Nothing stored is lost: a damaged file (or a regular file over the size cap) is moved
/// aside (one error line names both paths) and the store starts empty. A file that cannot
/// be read (no free descriptor, permissions, an I/O error) is read again a few times, a short
/// wait apart, before the store is made; one that still cannot, or that is not a regular
/// file (a FIFO, a device), is left where it is and never replaced: the store starts empty,
/// keeps this run's changes in memory and has the file read again before each save. Once
/// that read succeeds every key the file holds keeps the file's value; this run's values are
/// kept, and saved, only for the keys it does not hold.
///
/// Faults of the file reach the log whatever its switch says (Log::FileFault) and leave a
/// notice for the player (LatestNotice), once per run of failures.
class Preferences {
  public:
    /// Seconds of real time after the first unsaved change before Tick writes the file.
    static constexpr double kWriteBehindDelay = 1.0;
    /// How long SaveBeforeQuit waits for the file to reach the disk.
    static constexpr std::chrono::milliseconds kQuitWait{2000};
    /// The waits before each new try of a first read that failed.
    static constexpr std::chrono::milliseconds kStartReadRetries[] = {
        std::chrono::milliseconds{10}, std::chrono::milliseconds{30},
        std::chrono::milliseconds{60}};

    /// A short word for the player about the file.
    struct Notice {
        std::string text;
        /// Real seconds, as last given to Tick, when it came.
        double realTime = 0.0;
    };
    static constexpr std::string_view kUnreadableNotice =
        "Saved progress cannot be read right now: this run will not be saved over it";
    static constexpr std::string_view kSetAsideNotice =
        "Saved progress was damaged: it was set aside and the game starts afresh";

    /// An empty path keeps the store in memory only. `open` replaces ::open for reading the
    /// file (tests use it to make reads fail).
    explicit Preferences(std::filesystem::path file = {}, preferences_file::OpenFunction open = {});
    /// Saves and waits as SaveBeforeQuit does.
    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    std::int32_t ReadInt(std::string_view key, std::int32_t defaultValue = 0) const;
    float ReadFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string ReadText(std::string_view key, std::string_view defaultValue = {}) const;
    void WriteInt(std::string_view key, std::int32_t value);
    void WriteFloat(std::string_view key, float value);
    void WriteText(std::string_view key, std::string_view value);
    bool Holds(std::string_view key) const;
    void Erase(std::string_view key);
    void DeleteAll();

    /// Hands what changed since the last save to the writer thread now. A failed write
    /// keeps every value in memory and is tried again by Tick.
    void Save();
    /// Called once per frame with real seconds since start: saves when a change has waited
    /// kWriteBehindDelay (or a failed write is due for another try).
    void Tick(double realSeconds);
    /// Saves and waits up to kQuitWait for the write; says so in the log when it gives up.
    void SaveBeforeQuit();
    /// Waits up to `limit` for the writer thread to finish what it was given, then takes
    /// in its outcome; true when nothing is left unsaved.
    bool WaitForWrites(std::chrono::milliseconds limit = kQuitWait);

    const std::filesystem::path& File() const { return file_; }
    /// The file a save writes and syncs first, beside File(), before renaming it over File().
    std::filesystem::path TempFile() const;
    /// True while some change has not reached the disk yet.
    bool HasUnsavedChanges() const;
    /// The latest notice for the player: the file cannot be read, cannot be saved ("Progress
    /// cannot be saved: the disk is full") or was set aside.
    const std::optional<Notice>& LatestNotice() const { return notice_; }

  private:
    // Each key keeps its record as the file holds it, so a save's snapshot is a row of copies;
    // a write leaves it empty until the next save makes it again.
    struct Entry {
        PreferenceValue value;
        std::string record;
    };
    template <class T>
    const T* Find(std::string_view key) const;
    void Set(std::string_view key, PreferenceValue value);
    void Erase(std::map<std::string, Entry, std::less<>>::iterator it);
    void MarkChanged();
    void AdoptFileValues(PreferenceValues held);
    void Write();
    void TakeOutcome();
    void ReportFailure(const std::string& problem, std::string_view notice);
    void Tell(std::string_view notice);

    std::filesystem::path file_;
    preferences_file::OpenFunction open_;
    std::map<std::string, Entry, std::less<>> values_;
    std::size_t recordsSize_ = 0;
    // False while the file could not be read: values_ holds only this run's values then.
    bool fileRead_ = true;

    bool dirty_ = false;
    // Real time, as last given to Tick, when the next write is due while dirty_.
    double dueAt_ = 0.0;
    double lastTick_ = 0.0;
    // The latest job handed to the writer, and the real time it was.
    std::uint64_t submitted_ = 0;
    double submittedAt_ = 0.0;
    bool failureReported_ = false;
    // The job SaveBeforeQuit last gave up waiting for; 0 when it never did.
    std::uint64_t gaveUpOn_ = 0;
    std::optional<Notice> notice_;
    std::unique_ptr<PreferencesWriter> writer_;
};

}  // namespace engine
