/*
 * Formats log lines and passes them to a shared list of sinks. The Log functions go through one
 * Write, which checks the on/off flag and then calls the sinks in turn under the state's mutex, so
 * the list cannot change midway. The file sink queues its line on an AppendWriter, the stderr sink
 * writes at once, and the memory sink keeps lines to be searched later. LogCapture adds a memory
 * sink for as long as it exists.
 */
#include "platform/engine/storage/Log.h"

#include <algorithm>
#include <atomic>
#include <cstdio>

namespace engine {

namespace {

struct LogState {
    std::atomic<bool> enabled{true};
    std::mutex mutex;
    std::vector<std::shared_ptr<LogSink>> sinks;
};

// Never destroyed: objects that outlive main() (singletons, the engine in a static) may
// still log from their destructors.
LogState& State() {
    static LogState* state = new LogState();
    return *state;
}

// The whole line is built first and handed over in one call, so lines from several threads
// never interleave inside the stream.
std::string FormatLine(LogLevel level, std::string_view text) {
    std::string_view prefix = level == LogLevel::Info      ? "[info] "
                              : level == LogLevel::Warning ? "[warning] "
                                                           : "[error] ";
    std::string line;
    // The extra 1 is for the line end: "ready" at Info level takes 7 + 5 + 1 = 13 bytes.
    line.reserve(prefix.size() + text.size() + 1);
    line.append(prefix).append(text).push_back('\n');
    return line;
}

void Write(LogLevel level, std::string_view text, bool always = false) {
    LogState& state = State();
    // Relaxed order is enough because the flag guards no other data; a line racing with SetEnabled
    // may go either way.
    if (!always && !state.enabled.load(std::memory_order_relaxed)) {
        return;
    }
    // Held while the sinks run and not recursive, so a sink must not log, or add or remove sinks,
    // from its own Write.
    std::lock_guard lock(state.mutex);
    for (const auto& sink : state.sinks) {
        sink->Write(level, text);
    }
}

}  // namespace

void StderrLogSink::Write(LogLevel level, std::string_view text) {
    std::string line = FormatLine(level, text);
    std::fwrite(line.data(), 1, line.size(), stderr);
}

// The log cannot report its own trouble through itself: stderr hears of it.
FileLogSink::FileLogSink(const std::filesystem::path& file, AppendFile::WriteFunction write)
    : writer_(
          file, "the log file \"" + file.string() + "\"", "line",
          [](LogLevel level, const std::string& text) { StderrLogSink().Write(level, text); },
          std::move(write)) {
    if (!writer_.IsOpen()) {
        StderrLogSink().Write(LogLevel::Error, "Cannot open the log file \"" + file.string() +
                                                   "\" (" + writer_.OpenProblem() +
                                                   "), its lines are dropped");
    }
}

void FileLogSink::Write(LogLevel level, std::string_view text) {
    writer_.Append(FormatLine(level, text));
}

bool FileLogSink::WaitUntilWritten(std::chrono::milliseconds limit) const {
    return writer_.WaitUntilWritten(limit);
}

bool FileLogSink::WaitBeforeQuit(std::chrono::milliseconds limit) const {
    return writer_.WaitBeforeQuit(limit);
}

void MemoryLogSink::Write(LogLevel level, std::string_view text) {
    // The sink needs its own mutex because readers of lines_ do not hold the log's.
    std::lock_guard lock(mutex_);
    lines_.push_back({level, std::string(text)});
}

std::vector<LogLine> MemoryLogSink::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

bool MemoryLogSink::Contains(std::string_view text) const {
    return Count(text) > 0;
}

int MemoryLogSink::Count(std::string_view text) const {
    std::lock_guard lock(mutex_);
    // Counts lines whose whole text is equal, without the level prefix; a line that merely
    // contains the text does not match.
    return static_cast<int>(std::count_if(
        lines_.begin(), lines_.end(), [text](const LogLine& line) { return line.text == text; }));
}

void MemoryLogSink::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

namespace Log {

void Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

void FileFault(LogLevel level, std::string_view text) {
    // Passes always, so the line reaches the sinks even while logging is switched off.
    Write(level, text, true);
}

void SetEnabled(bool enabled) {
    State().enabled.store(enabled, std::memory_order_relaxed);
}
bool Enabled() {
    return State().enabled.load(std::memory_order_relaxed);
}

void AddSink(std::shared_ptr<LogSink> sink) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // Duplicates are not checked: a sink added twice gets each line twice, and one RemoveSink
    // takes out both entries.
    state.sinks.push_back(std::move(sink));
}

void RemoveSink(const std::shared_ptr<LogSink>& sink) {
    LogState& state = State();
    // Waits for a Write in progress, so once this returns the log no longer calls the sink.
    std::lock_guard lock(state.mutex);
    std::erase(state.sinks, sink);
}

}  // namespace Log

// The old flag is read before the body switches logging on, so the destructor can restore it.
// Nested captures must end in reverse order for the outermost value to come back.
LogCapture::LogCapture() : sink_(std::make_shared<MemoryLogSink>()), wasEnabled_(Log::Enabled()) {
    Log::AddSink(sink_);
    Log::SetEnabled(true);
}

LogCapture::~LogCapture() {
    Log::RemoveSink(sink_);
    Log::SetEnabled(wasEnabled_);
}

}  // namespace engine
