#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace analytics_service {

/// What could be read back from a file of recorded events.
struct EventsFileContents {
    std::vector<std::string> names;  ///< in the order they were recorded
    /// Lines holding no whole event: garbage, broken JSON, an event cut short. Blank lines
    /// are not counted.
    std::int64_t damagedLines = 0;
};

/// Reads lines as FileEventSink writes them; a line counts as an event when it is a JSON
/// object with exactly one member "name", a string, and nothing else: a line holding a NUL
/// byte is damaged (the writer escapes every one). Lines longer than 64 KiB are damaged
/// and never held in memory whole.
EventsFileContents ReadEvents(std::istream& in);

struct EventCount {
    std::string name;
    std::int64_t count = 0;
    bool operator==(const EventCount&) const = default;
};

/// How often each name occurs: most frequent first, equal counts in name order.
std::vector<EventCount> CountEvents(const std::vector<std::string>& names);

/// Prints to `out` one line per event name with its count ("  12  _Pause_Game"), or that
/// nothing was recorded yet when the file is missing or empty; damaged lines are skipped
/// with one warning line to `err`. Returns false only when the file exists but cannot be
/// read, after saying so on `err`.
bool PrintEventsReport(const std::filesystem::path& file, std::ostream& out, std::ostream& err);

}  // namespace analytics_service
