#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace engine {

/// Writes snapshots of the preferences to their file on a thread of its own, so no frame
/// waits for the disk. Snapshots are written in the order given; one that is still waiting
/// when a newer one comes is dropped for it. Called from one thread (the main thread).
class PreferencesWriter {
  public:
    PreferencesWriter(std::filesystem::path file, std::filesystem::path temp);
    /// Never waits for the disk: a thread still writing is left to end after its write.
    ~PreferencesWriter();
    PreferencesWriter(const PreferencesWriter&) = delete;
    PreferencesWriter& operator=(const PreferencesWriter&) = delete;

    /// Hands over the records of `count` keys; returns the snapshot's number (from 1 up).
    std::uint64_t Submit(std::size_t count, std::string records);

    struct Outcome {
        std::uint64_t snapshot = 0;
        std::optional<std::string> problem;  ///< empty when the file was written
    };
    /// The outcome of the latest snapshot written or failed since the last call.
    std::optional<Outcome> TakeOutcome();
    /// True when every snapshot handed over has been written.
    bool AllWritten() const;
    /// Waits up to `limit` until no snapshot is waiting or being written; true if so.
    bool WaitUntilIdle(std::chrono::milliseconds limit) const;

  private:
    struct State;
    // Shared with the thread, which may outlive this object when the disk hangs.
    std::shared_ptr<State> state_;
    std::thread thread_;  // started by the first snapshot
};

}  // namespace engine
