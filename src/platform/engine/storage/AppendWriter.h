#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "platform/engine/storage/AppendFile.h"

namespace engine {

enum class LogLevel;

/// Appends lines to a file (an AppendFile) from a thread of its own, so no caller ever waits
/// for the disk: a disk that sticks holds up only that thread. At most `capacity` lines wait;
/// a line that comes while they do pushes out the oldest one, and the lines pushed out are
/// counted and reported once writing goes on. Callable from any thread. A single-threaded
/// build (the browser's) writes each line at once, on the caller's thread.
class AppendWriter {
  public:
    static constexpr std::size_t kCapacity = 4096;
    /// Says what went wrong or right again with the file; called on the writer's thread.
    using Report = std::function<void(LogLevel level, const std::string& text)>;

    /// `what` names the file in reports ("the log file \"/x/driftgame.log\""), `unit` one of
    /// its lines ("line", "event").
    AppendWriter(const std::filesystem::path& file, std::string what, std::string unit,
                 Report report, AppendFile::WriteFunction write = {},
                 std::size_t capacity = kCapacity);
    /// Never waits for the disk: a thread still writing ends after the lines it was given.
    ~AppendWriter();
    AppendWriter(const AppendWriter&) = delete;
    AppendWriter& operator=(const AppendWriter&) = delete;

    bool IsOpen() const;
    /// Why the file could not be opened, when it is not open.
    const std::string& OpenProblem() const;

    /// Hands `line` (its line end included) to the writer; dropped when the file is not open.
    void Append(std::string line);
    /// Waits up to `limit` until every line handed over is written (or failed); true if so.
    bool WaitUntilWritten(std::chrono::milliseconds limit) const;
    /// As WaitUntilWritten, and reports the lines still waiting when it gives up.
    bool WaitBeforeQuit(std::chrono::milliseconds limit) const;
    /// Lines pushed out of a full queue since the writer was made.
    std::int64_t DroppedLines() const;

  private:
    struct State;
    std::shared_ptr<State> state_;
    std::thread thread_;  // started by the first line
};

}  // namespace engine
