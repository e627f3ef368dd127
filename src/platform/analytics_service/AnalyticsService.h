#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/storage/AppendWriter.h"

namespace analytics_service {

struct RecordedEvent {
    std::chrono::system_clock::time_point time;
    std::string_view name;
};

/// Where recorded events go. Write is called under the service's lock, one event at a time,
/// in the order the events were received.
class EventSink {
  public:
    virtual ~EventSink() = default;
    virtual void Write(const RecordedEvent& event) = 0;
};

/// Keeps the names of the events in memory, for tests.
class MemoryEventSink final : public EventSink {
  public:
    void Write(const RecordedEvent& event) override;
    /// The names in the order they were recorded.
    std::vector<std::string> Names() const;

  private:
    mutable std::mutex mutex_;
    std::vector<std::string> names_;
};

/// Appends one JSON line per event to a file (created with its folder when missing) from a
/// writer thread, so no event waits for the disk (see engine::AppendWriter):
///   {"time":"2026-01-31T18:04:05.123Z","name":"_Pause_Game"}
/// When the file cannot be opened (or is not a regular file), one warning is written as a file
/// fault and events are dropped. A failing write (a full disk) is reported as a file fault once
/// per run of failures, and writing resumes by itself when space returns.
class FileEventSink final : public EventSink {
  public:
    explicit FileEventSink(const std::filesystem::path& file,
                           engine::AppendFile::WriteFunction write = {});
    void Write(const RecordedEvent& event) override;
    /// Waits up to `limit` for the events recorded so far to reach the file; true if they did.
    bool WaitUntilWritten(std::chrono::milliseconds limit) const;
    /// As WaitUntilWritten, saying what may be lost when it gives up.
    bool WaitBeforeQuit(std::chrono::milliseconds limit) const;

  private:
    engine::AppendWriter writer_;
};

/// The line FileEventSink writes for an event, without its line break. Bytes of the name
/// that do not form UTF-8 become U+FFFD each, so every line stays JSON.
std::string EventLine(const RecordedEvent& event);

/// Records events by name, without parameters, from any thread. Each event is stamped with
/// the UTC time and handed to every sink; with no sink it goes nowhere.
class AnalyticsService {
  public:
    void RecordEvent(std::string_view name);
    void AddSink(std::shared_ptr<EventSink> sink);
    void RemoveSink(const std::shared_ptr<EventSink>& sink);

    /// The service the whole game records to. It has no sink until the program opens one.
    static AnalyticsService& Instance();

  private:
    std::mutex mutex_;
    std::vector<std::shared_ptr<EventSink>> sinks_;
};

/// Adds a memory sink to the game's service for its lifetime, for tests.
class EventCapture {
  public:
    EventCapture();
    ~EventCapture();
    EventCapture(const EventCapture&) = delete;
    EventCapture& operator=(const EventCapture&) = delete;
    std::vector<std::string> Names() const { return sink_->Names(); }

  private:
    std::shared_ptr<MemoryEventSink> sink_;
};

}  // namespace analytics_service
