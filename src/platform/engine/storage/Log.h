#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/storage/AppendWriter.h"

namespace engine {

enum class LogLevel { Info, Warning, Error };

/// Where log lines go. Write is called under the log's lock, one line at a time.
class LogSink {
  public:
    virtual ~LogSink() = default;
    virtual void Write(LogLevel level, std::string_view text) = 0;
};

class StderrLogSink final : public LogSink {
  public:
    void Write(LogLevel level, std::string_view text) override;
};

/// Appends lines to a file (created with its folder when missing) from a writer thread, so
/// no line waits for the disk (see AppendWriter). Anything but a regular file at the path is
/// refused with one line on stderr, and the sink stays off. A failing write (a full disk) is
/// reported on stderr once per run of failures, and writing resumes by itself when space
/// returns.
class FileLogSink final : public LogSink {
  public:
    explicit FileLogSink(const std::filesystem::path& file, AppendFile::WriteFunction write = {});
    void Write(LogLevel level, std::string_view text) override;
    /// Waits up to `limit` for the lines written so far to reach the file; true if they did.
    bool WaitUntilWritten(std::chrono::milliseconds limit) const;
    /// As WaitUntilWritten, saying on stderr what may be lost when it gives up.
    bool WaitBeforeQuit(std::chrono::milliseconds limit) const;

  private:
    AppendWriter writer_;
};

struct LogLine {
    LogLevel level;
    std::string text;
};

/// Keeps every line in memory, for tests.
class MemoryLogSink final : public LogSink {
  public:
    void Write(LogLevel level, std::string_view text) override;
    std::vector<LogLine> Lines() const;
    /// True when some line's text equals `text` exactly.
    bool Contains(std::string_view text) const;
    /// Number of lines whose text equals `text` exactly.
    int Count(std::string_view text) const;
    void Clear();

  private:
    mutable std::mutex mutex_;
    std::vector<LogLine> lines_;
};

/// The debug log: callable from any thread.
namespace Log {
void Info(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);

/// A fault of the player's files (cannot be read, saved or written, set aside as damaged):
/// written to every sink whatever the switch says, so that it is always heard.
void FileFault(LogLevel level, std::string_view text);

/// The global switch: once off, nothing but file faults is written until it is turned on
/// again.
void SetEnabled(bool enabled);
bool Enabled();

void AddSink(std::shared_ptr<LogSink> sink);
void RemoveSink(const std::shared_ptr<LogSink>& sink);
}  // namespace Log

/// Adds a memory sink for its lifetime and turns the log on, for tests; the switch is put
/// back as it was when the capture ends.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    MemoryLogSink& Sink() { return *sink_; }
    bool Contains(std::string_view text) const { return sink_->Contains(text); }
    int Count(std::string_view text) const { return sink_->Count(text); }

  private:
    std::shared_ptr<MemoryLogSink> sink_;
    bool wasEnabled_;
};

}  // namespace engine
