#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "platform/engine/storage/PreferencesFile.h"

namespace engine {

/// Reads and writes the preferences file on a thread of its own, so no frame waits for the
/// disk. Jobs run in the order given; one that is still waiting when a newer one comes is
/// dropped for it. Called from one thread (the main thread). A single-threaded build (the
/// browser's) does each job at once on that thread, where the files are in memory.
class PreferencesWriter {
  public:
    /// `open` opens the file for reading, on the writer's thread (::open when empty).
    PreferencesWriter(std::filesystem::path file, std::filesystem::path temp,
                      preferences_file::OpenFunction open);
    /// Never waits for the disk: a thread still writing is left to end after its write.
    ~PreferencesWriter();
    PreferencesWriter(const PreferencesWriter&) = delete;
    PreferencesWriter& operator=(const PreferencesWriter&) = delete;

    /// Writes the records of `count` keys; returns the job's number (from 1 up).
    std::uint64_t Submit(std::size_t count, std::string records);
    /// Reads the file (moving a damaged one aside), adds `ours` for the keys it does not hold
    /// and writes the result; returns the job's number.
    std::uint64_t SubmitMerge(PreferenceValues ours);

    struct Outcome {
        std::uint64_t job = 0;
        /// For a merge, what the file held, when it could be read (nothing when set aside).
        std::optional<PreferenceValues> held;
        /// For a merge, whether the file was damaged and moved aside.
        bool setAside = false;
        /// The error line for the log when the file could not be read or written.
        std::optional<std::string> problem;
        /// The system's error number when the file could not be written (ENOSPC when full).
        int writeError = 0;
    };
    /// The outcome of the latest job finished since the last call.
    std::optional<Outcome> TakeOutcome();
    /// True when the latest job handed over has reached the disk.
    bool AllWritten() const;
    /// Waits up to `limit` until no job is waiting or running; true if so.
    bool WaitUntilIdle(std::chrono::milliseconds limit) const;

  private:
    struct State;
    template <class Work>
    std::uint64_t Queue(Work work);

    // Shared with the thread, which may outlive this object when the disk hangs.
    std::shared_ptr<State> state_;
    std::thread thread_;  // started by the first job
};

}  // namespace engine
