#include "platform/analytics_service/AnalyticsService.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/engine/storage/Log.h"

namespace analytics_service {

namespace {

// Length of the well-formed UTF-8 sequence at the start of `text`, 0 when it is not one
// (overlong forms and UTF-16 surrogates included).
std::size_t Utf8SequenceLength(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (text.size() < length || byte(1) < low || byte(1) > high) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF) {
            return 0;
        }
    }
    return length;
}

// The characters JSON writes as a backslash and a letter, and those letters.
constexpr std::string_view kShortEscaped = "\"\\\b\f\n\r\t";
constexpr std::string_view kShortEscapes = "\"\\bfnrt";

std::string IsoUtc(std::chrono::system_clock::time_point time) {
    using namespace std::chrono;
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

std::string JsonEscaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            const std::size_t length = Utf8SequenceLength(text.substr(i));
            if (length == 0) {
                out += "\\ufffd";
                ++i;
            } else {
                out.append(text, i, length);
                i += length;
            }
            continue;
        }
        if (const auto k = kShortEscaped.find(static_cast<char>(c)); k != std::string_view::npos) {
            out += '\\';
            out += kShortEscapes[k];
        } else if (c < 0x20 || c == 0x7F) {
            // DEL is legal JSON, but escaped like the control characters it resembles so that
            // a line printed to a terminal shows what is in it.
            out += fmt::format("\\u{:04x}", c);
        } else {
            out += static_cast<char>(c);
        }
        ++i;
    }
    return out;
}

std::string EventLine(const RecordedEvent& event) {
    return fmt::format(R"({{"time": "{}", "name": "{}"}})", IsoUtc(event.time),
                       JsonEscaped(event.name));
}

void MemoryEventSink::Write(const RecordedEvent& event) {
    std::lock_guard lock(mutex_);
    names_.emplace_back(event.name);
}

std::vector<std::string> MemoryEventSink::Names() const {
    std::lock_guard lock(mutex_);
    return names_;
}

FileEventSink::FileEventSink(const std::filesystem::path& file,
                             engine::AppendFile::WriteFunction write)
    : path_(file), file_(file, std::move(write)) {
    if (!file_.IsOpen()) {
        engine::Log::Warning("Cannot open the analytics events file \"" + file.string() + "\" (" +
                             file_.OpenProblem() + "); its events are dropped");
    }
}

void FileEventSink::Write(const RecordedEvent& event) {
    switch (file_.Append(EventLine(event) + '\n')) {
        case engine::AppendFile::Change::None:
            break;
        case engine::AppendFile::Change::FailuresBegan:
            engine::Log::Error("Cannot write the analytics events file \"" + path_.string() +
                               "\" (" + file_.Problem() +
                               "); its events are dropped until it can be written again");
            break;
        case engine::AppendFile::Change::WritingResumed:
            engine::Log::Warning(
                "The analytics events file \"" + path_.string() + "\" is written again; " +
                std::to_string(file_.DroppedLines()) +
                (file_.DroppedLines() == 1 ? " event was dropped" : " events were dropped"));
            break;
    }
}

void AnalyticsService::RecordEvent(std::string_view name) {
    std::lock_guard lock(mutex_);
    // Stamped under the lock, so the events are stamped in the order the sinks receive them.
    const RecordedEvent event{std::chrono::system_clock::now(), name};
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
    std::erase(sinks_, sink);
}

AnalyticsService& AnalyticsService::Instance() {
    // Never destroyed: ad notifications from other threads may still record while the
    // program ends. Every event is already flushed, so nothing waits for a destructor.
    static AnalyticsService* service = new AnalyticsService();
    return *service;
}

EventCapture::EventCapture() : sink_(std::make_shared<MemoryEventSink>()) {
    AnalyticsService::Instance().AddSink(sink_);
}

EventCapture::~EventCapture() {
    AnalyticsService::Instance().RemoveSink(sink_);
}

}  // namespace analytics_service
