#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

/// A file that lines are appended to, each handed to the system at once (no buffer to
/// lose). A write that fails (a full disk) drops its line and the file goes on: the next
/// lines are tried again, so writing resumes when space returns. Not thread-safe: its
/// owner serialises the calls.
class AppendFile {
  public:
    /// Writes like ::write; tests hand in one that fails.
    using WriteFunction = std::function<ssize_t(int fd, const void* data, std::size_t size)>;

    /// Opens `file` for appending, creating it and its folder when missing. Anything but a
    /// regular file standing there (a FIFO, a device) is not opened, and never waited on.
    explicit AppendFile(const std::filesystem::path& file, WriteFunction write = {});
    ~AppendFile();
    AppendFile(const AppendFile&) = delete;
    AppendFile& operator=(const AppendFile&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    /// Why the file could not be opened, when it is not open.
    const std::string& OpenProblem() const { return openProblem_; }

    /// What one append changed about the file's state.
    enum class Change {
        None,            ///< written as before, or failed as before
        FailuresBegan,   ///< the first failure after writing well: worth one report
        WritingResumed,  ///< written after a run of failures
    };
    /// Appends `line` (its line end included). A line after a failure starts on a line of its
    /// own, so a line cut short by the failure stays apart from it.
    Change Append(std::string_view line);
    /// The error of the last failed write, for the report.
    const std::string& Problem() const { return problem_; }
    /// Lines dropped in the run of failures that ended with the last WritingResumed.
    std::int64_t DroppedLines() const { return dropped_; }

  private:
    bool WriteAll(std::string_view bytes);

    int fd_ = -1;
    WriteFunction write_;
    std::string openProblem_;
    std::string problem_;
    bool failing_ = false;
    bool cutShort_ = false;  // the failed write left part of a line in the file
    std::int64_t dropped_ = 0;
};

}  // namespace engine
