#include "platform/engine/storage/Log.h"

#include <algorithm>
#include <atomic>
#include <system_error>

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
    line.reserve(prefix.size() + text.size() + 1);
    line.append(prefix).append(text).push_back('\n');
    return line;
}

void Write(LogLevel level, std::string_view text) {
    LogState& state = State();
    if (!state.enabled.load(std::memory_order_relaxed)) {
        return;
    }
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

FileLogSink::FileLogSink(const std::filesystem::path& file) {
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    file_ = std::fopen(file.c_str(), "ab");
    if (file_ == nullptr) {
        Log::Error("Cannot open the log file \"" + file.string() + "\", its lines are dropped");
    }
}

FileLogSink::~FileLogSink() {
    if (file_ != nullptr) {
        std::fclose(file_);
    }
}

void FileLogSink::Write(LogLevel level, std::string_view text) {
    if (file_ == nullptr) {
        return;
    }
    std::string line = FormatLine(level, text);
    std::fwrite(line.data(), 1, line.size(), file_);
    // Flushed per line so the last words before a crash are on disk.
    std::fflush(file_);
}

void MemoryLogSink::Write(LogLevel level, std::string_view text) {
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

void SetEnabled(bool enabled) {
    State().enabled.store(enabled, std::memory_order_relaxed);
}
bool Enabled() {
    return State().enabled.load(std::memory_order_relaxed);
}

void AddSink(std::shared_ptr<LogSink> sink) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.sinks.push_back(std::move(sink));
}

void RemoveSink(const std::shared_ptr<LogSink>& sink) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    std::erase(state.sinks, sink);
}

}  // namespace Log

LogCapture::LogCapture() : sink_(std::make_shared<MemoryLogSink>()), wasEnabled_(Log::Enabled()) {
    Log::AddSink(sink_);
    Log::SetEnabled(true);
}

LogCapture::~LogCapture() {
    Log::RemoveSink(sink_);
    Log::SetEnabled(wasEnabled_);
}

}  // namespace engine
