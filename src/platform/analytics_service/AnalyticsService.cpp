/*
 * Stamps named events with the time and passes them to the registered sinks, which keep them in
 * memory or append them to a file as JSON lines. RecordEvent calls each sink in turn while holding
 * the service's mutex, which also guards the sink list. FileEventSink turns an event into text on
 * the recording thread and leaves the disk to its writer. EventCapture registers a memory sink on
 * the shared service and removes it again when destroyed.
 */
#include "platform/analytics_service/AnalyticsService.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/engine/storage/Log.h"

namespace analytics_service {

namespace {

std::string IsoUtc(std::chrono::system_clock::time_point time) {
    using namespace std::chrono;
    // Rounding down, not towards zero, keeps the time of day non-negative even for moments before
    // 1970. For example, 90,061,005 ms after the epoch is day 1 with 3,661,005 ms left, which
    // prints as 1970-01-02T01:01:01.005Z.
    const auto millis = floor<milliseconds>(time);
    const auto day = floor<days>(millis);
    const year_month_day date{day};
    const hh_mm_ss clock{millis - day};
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", static_cast<int>(date.year()),
                       static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                       clock.hours().count(), clock.minutes().count(), clock.seconds().count(),
                       clock.subseconds().count());
}

}  // namespace

std::string EventLine(const RecordedEvent& event) {
    const nlohmann::ordered_json line = {{"time", IsoUtc(event.time)},
                                         {"name", std::string(event.name)}};
    // The indent of -1 puts the object on one line, and a line break inside a name is escaped, so
    // one event is always one line. The replace handler matters because the default one throws on
    // invalid UTF-8.
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void MemoryEventSink::Write(const RecordedEvent& event) {
    std::lock_guard lock(mutex_);
    // The event holds only a view of the caller's text, so the name must be copied to outlive this
    // call.
    names_.emplace_back(event.name);
}

std::vector<std::string> MemoryEventSink::Names() const {
    std::lock_guard lock(mutex_);
    return names_;
}

FileEventSink::FileEventSink(const std::filesystem::path& file,
                             engine::AppendFile::WriteFunction write)
    : writer_(
          file, "the analytics events file \"" + file.string() + "\"", "event",
          [](engine::LogLevel level, const std::string& text) {
              engine::Log::FileFault(level, text);
          },
          std::move(write)) {
    if (!writer_.IsOpen()) {
        engine::Log::FileFault(engine::LogLevel::Warning,
                               "Cannot open the analytics events file \"" + file.string() + "\" (" +
                                   writer_.OpenProblem() + "); its events are dropped");
    }
}

void FileEventSink::Write(const RecordedEvent& event) {
    writer_.Append(EventLine(event) + '\n');
}

bool FileEventSink::WaitUntilWritten(std::chrono::milliseconds limit) const {
    return writer_.WaitUntilWritten(limit);
}

bool FileEventSink::WaitBeforeQuit(std::chrono::milliseconds limit) const {
    return writer_.WaitBeforeQuit(limit);
}

void AnalyticsService::RecordEvent(std::string_view name) {
    std::lock_guard lock(mutex_);
    // Stamped under the lock, so the events are stamped in the order the sinks receive them.
    const RecordedEvent event{std::chrono::system_clock::now(), name};
    // A sink's Write must not call back into this service: the mutex is held here and is not
    // recursive.
    for (const auto& sink : sinks_) {
        sink->Write(event);
    }
}

void AnalyticsService::AddSink(std::shared_ptr<EventSink> sink) {
    std::lock_guard lock(mutex_);
    sinks_.push_back(std::move(sink));
}

void AnalyticsService::RemoveSink(const std::shared_ptr<EventSink>& sink) {
    std::lock_guard lock(mutex_);
    // Removes every entry for this sink, so one added twice is gone after a single call. Taking
    // the lock also waits for a RecordEvent in progress, so this service makes no further Write to
    // the sink after the return.
    std::erase(sinks_, sink);
}

AnalyticsService& AnalyticsService::Instance() {
    // Never destroyed: ad notifications from other threads may still record while the
    // program ends. The program waits for its file sink before it ends.
    static AnalyticsService* service = new AnalyticsService();
    return *service;
}

// Sees only events recorded from here on, but from every thread that uses the shared service.
EventCapture::EventCapture() : sink_(std::make_shared<MemoryEventSink>()) {
    AnalyticsService::Instance().AddSink(sink_);
}

EventCapture::~EventCapture() {
    AnalyticsService::Instance().RemoveSink(sink_);
}

}  // namespace analytics_service
