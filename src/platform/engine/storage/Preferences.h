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
/// Nothing stored is lost: a damaged file is moved aside (one error line names both paths)
/// and the store starts empty. A file that cannot be read (no free descriptor, permissions,
/// an I/O error) or that is not a regular file of sane size (a FIFO, a device) is left
/// where it is and never replaced: the store starts empty, keeps this run's changes in
/// memory and has the file read again before each save; once that read succeeds this run's
/// changes go over what the file holds, and are saved.
class Preferences {
  public:
    /// Seconds of real time after the first unsaved change before Tick writes the file.
    static constexpr double kWriteBehindDelay = 1.0;
    /// How long SaveBeforeQuit waits for the file to reach the disk.
    static constexpr std::chrono::milliseconds kQuitWait{2000};

    /// An empty path keeps the store in memory only. `open` replaces ::open for reading the
    /// file (tests use it to make reads fail).
    explicit Preferences(std::filesystem::path file = {}, preferences_file::OpenFunction open = {});
    /// Saves and waits as SaveBeforeQuit does.
    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    void SetInt(std::string_view key, std::int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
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
    void AdoptFileValues(PreferenceValues values);
    void Write();
    void TakeOutcome();
    void ReportFailure(const std::string& problem);

    std::filesystem::path file_;
    preferences_file::OpenFunction open_;
    std::map<std::string, Entry, std::less<>> values_;
    std::size_t recordsSize_ = 0;
    // While the file could not be read: this run's changes to apply over it once it can.
    bool fileRead_ = true;
    preferences_file::Changes changes_;

    bool dirty_ = false;
    // Real time, as last given to Tick, when the next write is due while dirty_.
    double dueAt_ = 0.0;
    double lastTick_ = 0.0;
    // The latest job handed to the writer, and the real time it was.
    std::uint64_t submitted_ = 0;
    double submittedAt_ = 0.0;
    bool failureReported_ = false;
    std::unique_ptr<PreferencesWriter> writer_;
};

}  // namespace engine
