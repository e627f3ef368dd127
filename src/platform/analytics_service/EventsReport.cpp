#include "platform/analytics_service/EventsReport.h"

#include <fmt/format.h>
#include <fmt/ostream.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <istream>
#include <map>
#include <optional>
#include <ostream>
#include <string_view>
#include <system_error>

namespace analytics_service {

namespace {

using Json = nlohmann::json;

// Longer lines are counted as damaged without being held in memory: no event is that long.
constexpr std::size_t kMaxLineLength = 64 * 1024;

// Keeps only the top-level "name" string of one line while the library checks that the
// whole line is one JSON object. A line naming two names is no single event.
class EventLineReader final : public nlohmann::json_sax<Json> {
  public:
    /// The event's name, when the line is an object with exactly one "name" member, a string.
    static std::optional<std::string> Name(std::string_view line) {
        EventLineReader reader;
        if (!Json::sax_parse(line, &reader) || reader.names_ != 1 || !reader.name_) {
            return std::nullopt;
        }
        return std::move(reader.name_);
    }

    bool null() override { return Value(); }
    bool boolean(bool) override { return Value(); }
    bool number_integer(number_integer_t) override { return Value(); }
    bool number_unsigned(number_unsigned_t) override { return Value(); }
    bool number_float(number_float_t, const string_t&) override { return Value(); }
    bool binary(binary_t&) override { return Value(); }
    bool string(string_t& text) override {
        if (depth_ == 1 && atName_) {
            name_ = std::move(text);
        }
        return Value();
    }
    bool start_object(std::size_t) override { return Open(true); }
    bool start_array(std::size_t) override { return Open(false); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }
    bool key(string_t& key) override {
        atName_ = depth_ == 1 && key == "name";
        names_ += atName_ ? 1 : 0;
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

  private:
    bool Value() {
        atName_ = false;
        // A bare value is a line of JSON, but not an event.
        return depth_ > 0;
    }
    bool Open(bool object) {
        atName_ = false;
        // Only an object holds an event.
        return (depth_++ > 0 || object);
    }
    bool Close() {
        --depth_;
        return true;
    }

    int depth_ = 0;
    bool atName_ = false;  // the value coming is the top-level "name"
    int names_ = 0;
    std::optional<std::string> name_;
};

bool IsBlank(std::string_view line) {
    return line.find_first_not_of(" \t\r") == std::string_view::npos;
}

// The next line of `in` without its line end; false at the end. A line longer than
// kMaxLineLength is read past, leaving `tooLong` set and only its start in `line`.
bool NextLine(std::streambuf& in, std::string& line, bool& tooLong) {
    line.clear();
    tooLong = false;
    bool any = false;
    for (int c = in.sbumpc(); c != std::char_traits<char>::eof(); c = in.sbumpc()) {
        any = true;
        if (c == '\n') {
            return true;
        }
        if (line.size() < kMaxLineLength) {
            line.push_back(static_cast<char>(c));
        } else {
            tooLong = true;
        }
    }
    return any;
}

// A name as it stands between the quotes of JSON, so it prints on one line.
std::string Escaped(const std::string& name) {
    const std::string quoted = Json(name).dump(-1, ' ', false, Json::error_handler_t::replace);
    return quoted.substr(1, quoted.size() - 2);
}

}  // namespace

EventsFileContents ReadEvents(std::istream& in) {
    EventsFileContents contents;
    std::streambuf* buffer = in.rdbuf();
    if (buffer == nullptr) {
        return contents;
    }
    std::string line;
    bool tooLong = false;
    while (NextLine(*buffer, line, tooLong)) {
        if (!tooLong && IsBlank(line)) {
            continue;
        }
        std::optional<std::string> name;
        // The parser would stop at a NUL byte and take the line's start for all of it.
        if (!tooLong && line.find('\0') == std::string::npos) {
            name = EventLineReader::Name(line);
        }
        if (name) {
            contents.names.push_back(std::move(*name));
        } else {
            ++contents.damagedLines;
        }
    }
    return contents;
}

std::vector<EventCount> CountEvents(const std::vector<std::string>& names) {
    std::map<std::string, std::int64_t> byName;
    for (const auto& name : names) {
        ++byName[name];
    }
    std::vector<EventCount> counts;
    counts.reserve(byName.size());
    for (const auto& [name, count] : byName) {
        counts.push_back({name, count});
    }
    // The map gave name order; a stable sort by count keeps it among equal counts.
    std::stable_sort(counts.begin(), counts.end(),
                     [](const EventCount& a, const EventCount& b) { return a.count > b.count; });
    return counts;
}

bool PrintEventsReport(const std::filesystem::path& file, std::ostream& out, std::ostream& err) {
    namespace fs = std::filesystem;
    std::error_code ignored;
    const fs::file_type type = fs::status(file, ignored).type();
    if (type == fs::file_type::not_found) {
        fmt::print(out, "No analytics events recorded yet ({} does not exist).\n", file.string());
        return true;
    }
    // Checked before opening: opening a FIFO would wait for a writer, and a device such as
    // /dev/zero never ends.
    std::ifstream in;
    if (type == fs::file_type::regular) {
        in.open(file, std::ios::binary);
    }
    if (!in.is_open()) {
        fmt::print(err, "error: cannot read {}\n", file.string());
        return false;
    }
    const EventsFileContents contents = ReadEvents(in);
    const std::vector<EventCount> counts = CountEvents(contents.names);
    if (counts.empty() && contents.damagedLines == 0) {
        fmt::print(out, "No analytics events recorded yet in {}.\n", file.string());
    }
    const std::size_t width =
        counts.empty() ? 0 : std::max<std::size_t>(4, std::to_string(counts.front().count).size());
    for (const EventCount& count : counts) {
        // Escaped as in the file, so a name with a line break still prints on one line.
        fmt::print(out, "{:>{}}  {}\n", count.count, width, Escaped(count.name));
    }
    if (contents.damagedLines > 0) {
        fmt::print(err, "warning: {} damaged line{} skipped in {}\n", contents.damagedLines,
                   contents.damagedLines == 1 ? "" : "s", file.string());
    }
    return true;
}

}  // namespace analytics_service
