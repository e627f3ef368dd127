#include "platform/analytics_service/EventsReport.h"

#include <fmt/format.h>
#include <fmt/ostream.h>

#include <algorithm>
#include <fstream>
#include <istream>
#include <map>
#include <optional>
#include <ostream>
#include <string_view>
#include <system_error>

#include "platform/analytics_service/AnalyticsService.h"

namespace analytics_service {

namespace {

// A strict reader of one line of JSON that keeps only the top-level "name" string. Anything
// that is not JSON, however it came to be in the file, makes the whole line unreadable.
class EventLineReader {
  public:
    explicit EventLineReader(std::string_view line) : text_(line) {}

    std::optional<std::string> Name() {
        SkipSpace();
        if (!Object(true)) {
            return std::nullopt;
        }
        SkipSpace();
        if (pos_ != text_.size() || !hasName_) {
            return std::nullopt;
        }
        return std::move(name_);
    }

  private:
    // Garbage such as "[[[[..." must not take the stack down with it.
    static constexpr int kMaxDepth = 64;

    bool Object(bool topLevel) {
        if (!Take('{')) {
            return false;
        }
        SkipSpace();
        if (Take('}')) {
            return true;
        }
        do {
            SkipSpace();
            std::string key;
            if (!String(&key)) {
                return false;
            }
            SkipSpace();
            if (!Take(':')) {
                return false;
            }
            SkipSpace();
            if (topLevel && key == "name") {
                hasName_ = Peek() == '"';
                if (!(hasName_ ? String(&name_) : Value())) {
                    return false;
                }
            } else if (!Value()) {
                return false;
            }
            SkipSpace();
        } while (Take(','));
        return Take('}');
    }

    bool Array() {
        if (!Take('[')) {
            return false;
        }
        SkipSpace();
        if (Take(']')) {
            return true;
        }
        do {
            SkipSpace();
            if (!Value()) {
                return false;
            }
            SkipSpace();
        } while (Take(','));
        return Take(']');
    }

    bool Value() {
        if (++depth_ > kMaxDepth) {
            return false;
        }
        bool ok = false;
        switch (Peek()) {
            case '{':
                ok = Object(false);
                break;
            case '[':
                ok = Array();
                break;
            case '"':
                ok = String(nullptr);
                break;
            case 't':
                ok = Word("true");
                break;
            case 'f':
                ok = Word("false");
                break;
            case 'n':
                ok = Word("null");
                break;
            default:
                ok = Number();
        }
        --depth_;
        return ok;
    }

    // Decodes into `out` when given. Bytes from 0x80 up pass as they are.
    bool String(std::string* out) {
        if (!Take('"')) {
            return false;
        }
        while (pos_ < text_.size()) {
            const char c = text_[pos_++];
            if (c == '"') {
                return true;
            }
            if (static_cast<unsigned char>(c) < 0x20) {
                return false;
            }
            if (c != '\\') {
                Append(out, c);
                continue;
            }
            if (pos_ == text_.size()) {
                return false;
            }
            const char escaped = text_[pos_++];
            const std::string_view simple = "\"\\/bfnrt";
            const std::string_view meaning = "\"\\/\b\f\n\r\t";
            if (const auto i = simple.find(escaped); i != std::string_view::npos) {
                Append(out, meaning[i]);
            } else if (escaped != 'u' || !CodePoint(out)) {
                return false;
            }
        }
        return false;
    }

    // The four hex digits after "\u", joined with a following low surrogate when they are a
    // high one; a surrogate without its partner is not text.
    bool CodePoint(std::string* out) {
        std::uint32_t code = 0;
        if (!Hex4(code) || (code >= 0xDC00 && code <= 0xDFFF)) {
            return false;
        }
        if (code >= 0xD800 && code <= 0xDBFF) {
            std::uint32_t low = 0;
            if (!Take('\\') || !Take('u') || !Hex4(low) || low < 0xDC00 || low > 0xDFFF) {
                return false;
            }
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        if (out != nullptr) {
            AppendUtf8(*out, code);
        }
        return true;
    }

    bool Hex4(std::uint32_t& code) {
        for (int i = 0; i < 4; ++i) {
            const char c = Peek();
            std::uint32_t digit = 0;
            if (c >= '0' && c <= '9') {
                digit = c - '0';
            } else if (c >= 'a' && c <= 'f') {
                digit = c - 'a' + 10;
            } else if (c >= 'A' && c <= 'F') {
                digit = c - 'A' + 10;
            } else {
                return false;
            }
            code = code * 16 + digit;
            ++pos_;
        }
        return true;
    }

    static void AppendUtf8(std::string& out, std::uint32_t code) {
        const auto put = [&out](std::uint32_t byte) { out += static_cast<char>(byte); };
        if (code < 0x80) {
            put(code);
        } else if (code < 0x800) {
            put(0xC0 | (code >> 6));
            put(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            put(0xE0 | (code >> 12));
            put(0x80 | ((code >> 6) & 0x3F));
            put(0x80 | (code & 0x3F));
        } else {
            put(0xF0 | (code >> 18));
            put(0x80 | ((code >> 12) & 0x3F));
            put(0x80 | ((code >> 6) & 0x3F));
            put(0x80 | (code & 0x3F));
        }
    }

    // -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
    bool Number() {
        Take('-');
        if (!Take('0') && !Digits()) {
            return false;
        }
        if (Take('.') && !Digits()) {
            return false;
        }
        if (Take('e') || Take('E')) {
            if (!Take('+')) {
                Take('-');
            }
            return Digits();
        }
        return true;
    }

    bool Digits() {
        const std::size_t start = pos_;
        while (Peek() >= '0' && Peek() <= '9') {
            ++pos_;
        }
        return pos_ > start;
    }

    bool Word(std::string_view word) {
        if (text_.substr(pos_, word.size()) != word) {
            return false;
        }
        pos_ += word.size();
        return true;
    }

    void SkipSpace() {
        while (Peek() == ' ' || Peek() == '\t' || Peek() == '\r' || Peek() == '\n') {
            ++pos_;
        }
    }

    char Peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }

    bool Take(char c) {
        if (pos_ < text_.size() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }

    static void Append(std::string* out, char c) {
        if (out != nullptr) {
            *out += c;
        }
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    int depth_ = 0;
    bool hasName_ = false;
    std::string name_;
};

bool IsBlank(std::string_view line) {
    return line.find_first_not_of(" \t\r") == std::string_view::npos;
}

}  // namespace

EventsFileContents ReadEvents(std::istream& in) {
    EventsFileContents contents;
    std::string line;
    while (std::getline(in, line)) {
        if (IsBlank(line)) {
            continue;
        }
        if (auto name = EventLineReader(line).Name()) {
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
    std::ifstream in(file, std::ios::binary);
    if (type != fs::file_type::regular || !in) {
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
        fmt::print(out, "{:>{}}  {}\n", count.count, width, JsonEscaped(count.name));
    }
    if (contents.damagedLines > 0) {
        fmt::print(err, "warning: {} damaged line{} skipped in {}\n", contents.damagedLines,
                   contents.damagedLines == 1 ? "" : "s", file.string());
    }
    return true;
}

}  // namespace analytics_service
