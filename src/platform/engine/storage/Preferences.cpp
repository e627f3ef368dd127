#include "platform/engine/storage/Preferences.h"

#include "platform/engine/storage/Log.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <iterator>
#include <optional>
#include <system_error>

namespace engine {

namespace {

// The file reads:
//   driftgame-preferences 1          (the number is the format version)
//   count <records>
//   <type> <key length> <key> <value>    once per record, types as in kTypeTags:
//                                        i <decimal>, f <8 hex digits of the bit pattern>,
//                                        s <length> <bytes>
//   end
// Keys and strings are length-prefixed so any bytes survive; the count and the end line
// make a cut-short file fail to read instead of losing its last records silently.
constexpr std::string_view kHeader = "driftgame-preferences 1\n";
constexpr std::string_view kEnd = "end\n";
// In the order of the alternatives of Preferences::Value.
constexpr std::string_view kTypeTags = "ifs";

void AppendBytes(std::string& text, std::string_view bytes) {
    fmt::format_to(std::back_inserter(text), "{} ", bytes.size());
    text.append(bytes);
}

/// Walks the file's text; every step fails instead of reading past the end.
class Reader {
  public:
    explicit Reader(std::string_view text) : rest_(text) {}

    bool Literal(std::string_view expected) {
        if (!rest_.starts_with(expected)) {
            return false;
        }
        rest_.remove_prefix(expected.size());
        return true;
    }

    bool Char(char& out) {
        if (rest_.empty()) {
            return false;
        }
        out = rest_.front();
        rest_.remove_prefix(1);
        return true;
    }

    template <class T>
    bool Number(T& out, int base = 10) {
        auto [end, error] = std::from_chars(rest_.data(), rest_.data() + rest_.size(), out, base);
        if (error != std::errc()) {
            return false;
        }
        rest_.remove_prefix(static_cast<std::size_t>(end - rest_.data()));
        return true;
    }

    bool Bytes(std::string& out) {
        std::size_t length = 0;
        if (!Number(length) || !Literal(" ") || length > rest_.size()) {
            return false;
        }
        out.assign(rest_.substr(0, length));
        rest_.remove_prefix(length);
        return true;
    }

    bool AtEnd() const { return rest_.empty(); }

  private:
    std::string_view rest_;
};

std::string Quoted(const std::filesystem::path& path) {
    return fmt::format("\"{}\"", path.string());
}

std::string Describe(int error) {
    return std::generic_category().message(error);
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file) {
    std::FILE* stream = std::fopen(file.c_str(), "rb");
    if (stream == nullptr) {
        return std::nullopt;
    }
    std::string text;
    char buffer[4096];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, stream)) > 0) {
        text.append(buffer, got);
    }
    bool failed = std::ferror(stream) != 0;
    std::fclose(stream);
    if (failed) {
        return std::nullopt;
    }
    return text;
}

bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0 && errno != EINTR) {
            return false;
        }
        if (written > 0) {
            text.remove_prefix(static_cast<std::size_t>(written));
        }
    }
    return true;
}

// The rename only survives a power cut once the folder's entry is on disk too.
void SyncFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

/// Replaces `file` with `text` through `temp`, so a reader (or a crash) only ever sees the
/// old file or the new one. Returns what went wrong, if anything.
std::optional<std::string> WriteAtomically(const std::filesystem::path& file,
                                           const std::filesystem::path& temp,
                                           std::string_view text) {
    std::error_code error;
    if (!file.parent_path().empty()) {
        std::filesystem::create_directories(file.parent_path(), error);
        if (error) {
            return "cannot create the folder " + Quoted(file.parent_path()) + ": " +
                   error.message();
        }
    }
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return "cannot create " + Quoted(temp) + ": " + Describe(errno);
    }
    bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
    int writeError = errno;
    if (::close(fd) != 0 && written) {
        written = false;
        writeError = errno;
    }
    if (!written) {
        std::filesystem::remove(temp, error);
        return "cannot write " + Quoted(temp) + ": " + Describe(writeError);
    }
    if (std::rename(temp.c_str(), file.c_str()) != 0) {
        int renameError = errno;
        std::filesystem::remove(temp, error);
        return "cannot replace it with " + Quoted(temp) + ": " + Describe(renameError);
    }
    SyncFolder(file.parent_path());
    return std::nullopt;
}

/// The first "<file>.damaged-<n>" that does not exist yet, so earlier copies are kept.
std::filesystem::path FreeDamagedName(const std::filesystem::path& file) {
    for (int n = 1;; ++n) {
        std::filesystem::path aside = file;
        aside += ".damaged-" + std::to_string(n);
        std::error_code error;
        if (!std::filesystem::exists(std::filesystem::symlink_status(aside, error))) {
            return aside;
        }
    }
}

}  // namespace

Preferences::Preferences(std::filesystem::path file) : file_(std::move(file)) {
    if (!file_.empty()) {
        Load();
    }
}

Preferences::~Preferences() {
    Save();
}

template <class T>
const T* Preferences::Find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : std::get_if<T>(&it->second);
}

std::int32_t Preferences::GetInt(std::string_view key, std::int32_t defaultValue) const {
    const auto* value = Find<std::int32_t>(key);
    return value != nullptr ? *value : defaultValue;
}

float Preferences::GetFloat(std::string_view key, float defaultValue) const {
    const auto* value = Find<float>(key);
    return value != nullptr ? *value : defaultValue;
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto* value = Find<std::string>(key);
    return value != nullptr ? *value : std::string(defaultValue);
}

void Preferences::SetInt(std::string_view key, std::int32_t value) {
    Set(key, value);
}
void Preferences::SetFloat(std::string_view key, float value) {
    Set(key, value);
}
void Preferences::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

bool Preferences::HasKey(std::string_view key) const {
    return values_.contains(key);
}

void Preferences::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it != values_.end()) {
        values_.erase(it);
        MarkChanged();
    }
}

void Preferences::DeleteAll() {
    if (!values_.empty()) {
        values_.clear();
        MarkChanged();
    }
}

void Preferences::Save() {
    if (dirty_) {
        Write();
    }
}

void Preferences::Tick(double realSeconds) {
    lastTick_ = realSeconds;
    if (dirty_ && realSeconds >= dueAt_) {
        Write();
    }
}

std::filesystem::path Preferences::TempFile() const {
    std::filesystem::path temp = file_;
    temp += ".tmp";
    return temp;
}

void Preferences::Set(std::string_view key, Value value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else {
        // Floats compare by bit pattern: -0 replaces +0, and a NaN is no change from itself.
        const auto* oldFloat = std::get_if<float>(&it->second);
        const auto* newFloat = std::get_if<float>(&value);
        bool same =
            oldFloat != nullptr && newFloat != nullptr
                ? std::bit_cast<std::uint32_t>(*oldFloat) == std::bit_cast<std::uint32_t>(*newFloat)
                : it->second == value;
        if (same) {
            return;
        }
        it->second = std::move(value);
    }
    MarkChanged();
}

void Preferences::MarkChanged() {
    // The delay counts from the first unsaved change: a steady stream of changes still
    // reaches the disk every kWriteBehindDelay.
    if (!file_.empty() && !dirty_) {
        dirty_ = true;
        dueAt_ = lastTick_ + kWriteBehindDelay;
    }
}

void Preferences::Write() {
    std::optional<std::string> problem = WriteAtomically(file_, TempFile(), Encoded());
    if (!problem) {
        dirty_ = false;
        failureReported_ = false;
        return;
    }
    dueAt_ = lastTick_ + kWriteBehindDelay;
    // One line per run of failures: retries every second must not flood the log.
    if (!failureReported_) {
        failureReported_ = true;
        Log::Error("Cannot save preferences to " + Quoted(file_) + ": " + *problem +
                   ". They are kept in memory and saved again shortly");
    }
}

void Preferences::Load() {
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::symlink_status(file_, error))) {
        return;
    }
    std::optional<std::string> text = ReadWholeFile(file_);
    if (text && Decode(*text)) {
        return;
    }
    std::string what = Quoted(file_) + (text ? " is damaged" : " cannot be read");
    std::filesystem::path aside = FreeDamagedName(file_);
    std::filesystem::rename(file_, aside, error);
    if (error) {
        Log::Error("Preferences file " + what + " and cannot be moved to " + Quoted(aside) + ": " +
                   error.message() + ". Starting with empty preferences");
    } else {
        Log::Error("Preferences file " + what + ", moved it to " + Quoted(aside) +
                   " and started with empty preferences");
        // A fresh file takes the damaged one's place at the next save.
        MarkChanged();
    }
}

std::string Preferences::Encoded() const {
    std::string text(kHeader);
    auto out = std::back_inserter(text);
    fmt::format_to(out, "count {}\n", values_.size());
    for (const auto& [key, value] : values_) {
        text += kTypeTags[value.index()];
        text += ' ';
        AppendBytes(text, key);
        text += ' ';
        if (const auto* number = std::get_if<std::int32_t>(&value)) {
            fmt::format_to(out, "{}", *number);
        } else if (const auto* real = std::get_if<float>(&value)) {
            fmt::format_to(out, "{:08x}", std::bit_cast<std::uint32_t>(*real));
        } else {
            AppendBytes(text, std::get<std::string>(value));
        }
        text += '\n';
    }
    text += kEnd;
    return text;
}

bool Preferences::Decode(std::string_view text) {
    Reader in(text);
    std::size_t count = 0;
    if (!in.Literal(kHeader) || !in.Literal("count ") || !in.Number(count) || !in.Literal("\n")) {
        return false;
    }
    decltype(values_) loaded;
    for (std::size_t i = 0; i < count; ++i) {
        char tag = 0;
        std::string key;
        if (!in.Char(tag) || !in.Literal(" ") || !in.Bytes(key) || !in.Literal(" ")) {
            return false;
        }
        Value value;
        bool read = false;
        switch (kTypeTags.find(tag)) {
            case 0: {
                std::int32_t number = 0;
                read = in.Number(number);
                value = number;
                break;
            }
            case 1: {
                std::uint32_t bits = 0;
                read = in.Number(bits, 16);
                value = std::bit_cast<float>(bits);
                break;
            }
            case 2: {
                std::string bytes;
                read = in.Bytes(bytes);
                value = std::move(bytes);
                break;
            }
        }
        // A repeated key is never written, so it marks a damaged file too.
        if (!read || !in.Literal("\n") ||
            !loaded.emplace(std::move(key), std::move(value)).second) {
            return false;
        }
    }
    if (!in.Literal(kEnd) || !in.AtEnd()) {
        return false;
    }
    values_ = std::move(loaded);
    return true;
}

}  // namespace engine
