#include "platform/engine/storage/PreferencesFile.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <bit>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <iterator>
#include <system_error>
#include <vector>

#include "platform/engine/storage/Log.h"

namespace engine::preferences_file {

namespace {

// The file reads:
//   driftgame-preferences 2          (the number is the format version)
//   count <records>
//   <type> <key length> <key> <value>    once per record, types as in kTypeTags:
//                                        i <decimal>, f <8 hex digits of the bit pattern>,
//                                        s <length> <bytes>
//   end
//   crc32 <8 hex digits>             (over every byte from "count" to the end line)
// Keys and strings are length-prefixed so any bytes survive; the count and the end line
// make a cut-short file fail to read, and the checksum a file with a changed byte. Numbers
// are read only in the one form the writer gives them, so no other spelling passes.
// Version 1 is the same without the checksum line.
constexpr std::string_view kHeader = "driftgame-preferences 2\n";
constexpr std::string_view kHeaderVersion1 = "driftgame-preferences 1\n";
constexpr std::string_view kEnd = "end\n";
constexpr std::string_view kChecksum = "crc32 ";
// "crc32 " + 8 hex digits + line end.
constexpr std::size_t kChecksumLineSize = kChecksum.size() + 8 + 1;
// In the order of the alternatives of PreferenceValue.
constexpr std::string_view kTypeTags = "ifs";

void AppendBytes(std::string& text, std::string_view bytes) {
    fmt::format_to(std::back_inserter(text), "{} ", bytes.size());
    text.append(bytes);
}

std::uint32_t Crc32(std::string_view bytes) {
    // The file is at most kMaxSize, well inside zlib's length type.
    return static_cast<std::uint32_t>(
        ::crc32(0L, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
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

    /// A decimal number exactly as fmt writes it: no sign but a minus, no leading zero.
    template <class T>
    bool Decimal(T& out) {
        auto [end, error] = std::from_chars(rest_.data(), rest_.data() + rest_.size(), out);
        if (error != std::errc()) {
            return false;
        }
        const auto length = static_cast<std::size_t>(end - rest_.data());
        if (rest_.substr(0, length) != fmt::format("{}", out)) {
            return false;
        }
        rest_.remove_prefix(length);
        return true;
    }

    /// Exactly eight lower-case hex digits.
    bool Hex8(std::uint32_t& out) {
        if (rest_.size() < 8 ||
            rest_.substr(0, 8).find_first_not_of("0123456789abcdef") != std::string_view::npos) {
            return false;
        }
        std::from_chars(rest_.data(), rest_.data() + 8, out, 16);
        rest_.remove_prefix(8);
        return true;
    }

    bool Bytes(std::string& out) {
        std::size_t length = 0;
        if (!Decimal(length) || !Literal(" ") || length > rest_.size()) {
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

// "count" to the end line, the part both versions share.
std::optional<PreferenceValues> DecodeBody(std::string_view body) {
    Reader in(body);
    std::size_t count = 0;
    if (!in.Literal("count ") || !in.Decimal(count) || !in.Literal("\n")) {
        return std::nullopt;
    }
    PreferenceValues values;
    for (std::size_t i = 0; i < count; ++i) {
        char tag = 0;
        std::string key;
        if (!in.Char(tag) || !in.Literal(" ") || !in.Bytes(key) || !in.Literal(" ")) {
            return std::nullopt;
        }
        PreferenceValue value;
        bool read = false;
        switch (kTypeTags.find(tag)) {
            case 0: {
                std::int32_t number = 0;
                read = in.Decimal(number);
                value = number;
                break;
            }
            case 1: {
                std::uint32_t bits = 0;
                read = in.Hex8(bits);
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
        // Keys are written in order, once each: any other order marks a damaged file too.
        if (!read || !in.Literal("\n") || (!values.empty() && values.rbegin()->first >= key)) {
            return std::nullopt;
        }
        values.emplace_hint(values.end(), std::move(key), std::move(value));
    }
    if (!in.Literal(kEnd) || !in.AtEnd()) {
        return std::nullopt;
    }
    return values;
}

std::string Describe(int error) {
    return std::generic_category().message(error);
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

// A new entry (a renamed file, a created folder) only survives a power cut once the folder
// holding it is on disk too.
void SyncFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Creates `folder` with its missing parents, and syncs each one into the folder above it.
std::optional<WriteProblem> CreateFolder(const std::filesystem::path& folder) {
    std::error_code error;
    std::vector<std::filesystem::path> missing;
    for (auto p = folder; !p.empty() && !std::filesystem::exists(p, error); p = p.parent_path()) {
        missing.push_back(p);
    }
    if (missing.empty()) {
        return std::nullopt;
    }
    std::filesystem::create_directories(folder, error);
    if (error) {
        return WriteProblem{"cannot create the folder " + Quoted(folder) + ": " + error.message(),
                            error.value()};
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        SyncFolder(it->parent_path());
    }
    return std::nullopt;
}

// What `fd` holds, when it is a regular file of at most kMaxSize bytes.
ReadResult ReadOpenFile(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        return {ReadStatus::Failed, {}, "cannot be examined: " + Describe(errno)};
    }
    if (!S_ISREG(info.st_mode)) {
        return {ReadStatus::Refused, {}, "is not a regular file"};
    }
    const std::string tooLarge = fmt::format("is larger than {} bytes", kMaxSize);
    if (static_cast<std::uintmax_t>(info.st_size) > kMaxSize) {
        return {ReadStatus::TooLarge, {}, tooLarge};
    }
    std::string text;
    text.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) {
            return {ReadStatus::Read, std::move(text), {}};
        }
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return {ReadStatus::Failed, {}, "cannot be read: " + Describe(errno)};
        }
        text.append(buffer, static_cast<std::size_t>(n));
        if (text.size() > kMaxSize) {
            return {ReadStatus::TooLarge, {}, tooLarge};  // it grew since fstat
        }
    }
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

std::string Quoted(const std::filesystem::path& path) {
    return fmt::format("\"{}\"", path.string());
}

std::string Record(std::string_view key, const PreferenceValue& value) {
    std::string text;
    text += kTypeTags[value.index()];
    text += ' ';
    AppendBytes(text, key);
    text += ' ';
    if (const auto* number = std::get_if<std::int32_t>(&value)) {
        fmt::format_to(std::back_inserter(text), "{}", *number);
    } else if (const auto* real = std::get_if<float>(&value)) {
        fmt::format_to(std::back_inserter(text), "{:08x}", std::bit_cast<std::uint32_t>(*real));
    } else {
        AppendBytes(text, std::get<std::string>(value));
    }
    text += '\n';
    return text;
}

std::string Text(std::size_t count, std::string_view records) {
    std::string text(kHeader);
    const std::size_t bodyStart = text.size();
    fmt::format_to(std::back_inserter(text), "count {}\n", count);
    text.append(records).append(kEnd);
    const std::uint32_t checksum = Crc32(std::string_view(text).substr(bodyStart));
    fmt::format_to(std::back_inserter(text), "{}{:08x}\n", kChecksum, checksum);
    return text;
}

std::optional<PreferenceValues> Decode(std::string_view text) {
    if (text.starts_with(kHeaderVersion1)) {
        return DecodeBody(text.substr(kHeaderVersion1.size()));
    }
    if (!text.starts_with(kHeader) || text.size() < kHeader.size() + kChecksumLineSize) {
        return std::nullopt;
    }
    const std::string_view body =
        text.substr(kHeader.size(), text.size() - kHeader.size() - kChecksumLineSize);
    Reader trailer(text.substr(text.size() - kChecksumLineSize));
    std::uint32_t checksum = 0;
    if (!trailer.Literal(kChecksum) || !trailer.Hex8(checksum) || !trailer.Literal("\n") ||
        checksum != Crc32(body)) {
        return std::nullopt;
    }
    return DecodeBody(body);
}

ReadResult Read(const std::filesystem::path& file, const OpenFunction& open) {
    // Non-blocking, so a FIFO opens at once instead of waiting for a writer.
    const int flags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    const int fd = open ? open(file.c_str(), flags) : ::open(file.c_str(), flags);
    if (fd < 0) {
        if (errno == ENOENT) {
            return {ReadStatus::Absent, {}, {}};
        }
        return {ReadStatus::Failed, {}, "cannot be opened: " + Describe(errno)};
    }
    ReadResult result = ReadOpenFile(fd);
    ::close(fd);
    return result;
}

std::optional<WriteProblem> WriteAtomically(const std::filesystem::path& file,
                                            const std::filesystem::path& temp,
                                            std::string_view text) {
    if (text.size() > kMaxSize) {
        return WriteProblem{
            fmt::format("{} bytes are more than a file that can be read back", text.size()), EFBIG};
    }
    if (auto problem = CreateFolder(file.parent_path())) {
        return problem;
    }
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return WriteProblem{"cannot create " + Quoted(temp) + ": " + Describe(errno), errno};
    }
    bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
    int writeError = errno;
    if (::close(fd) != 0 && written) {
        written = false;
        writeError = errno;
    }
    std::error_code ignored;
    if (!written) {
        std::filesystem::remove(temp, ignored);
        return WriteProblem{"cannot write " + Quoted(temp) + ": " + Describe(writeError),
                            writeError};
    }
    if (std::rename(temp.c_str(), file.c_str()) != 0) {
        int renameError = errno;
        std::filesystem::remove(temp, ignored);
        return WriteProblem{"cannot replace it with " + Quoted(temp) + ": " + Describe(renameError),
                            renameError};
    }
    SyncFolder(file.parent_path());
    return std::nullopt;
}

void AddAbsentKeys(const PreferenceValues& ours, PreferenceValues& held) {
    for (const auto& [key, value] : ours) {
        held.try_emplace(key, value);
    }
}

Loaded Load(const std::filesystem::path& file, const OpenFunction& open) {
    ReadResult read = Read(file, open);
    if (read.status == ReadStatus::Absent) {
        return {read.status, PreferenceValues{}, {}, false};
    }
    if (read.status == ReadStatus::Refused || read.status == ReadStatus::Failed) {
        return {read.status, std::nullopt,
                "Preferences file " + Quoted(file) + " " + read.problem +
                    "; it is left as it is: this run's changes are kept in memory, and once it "
                    "can be read they are saved beside what it holds, never over it",
                false};
    }
    if (read.status == ReadStatus::Read) {
        if (auto values = Decode(read.text)) {
            return {read.status, std::move(values), {}, false};
        }
    }
    const std::string why = read.status == ReadStatus::TooLarge ? read.problem : "is damaged";
    const std::filesystem::path aside = FreeDamagedName(file);
    std::error_code error;
    std::filesystem::rename(file, aside, error);
    if (error) {
        Log::FileFault(LogLevel::Error, "Preferences file " + Quoted(file) + " " + why +
                                            " and cannot be moved to " + Quoted(aside) + ": " +
                                            error.message() + ". Starting with empty preferences");
    } else {
        Log::FileFault(LogLevel::Error, "Preferences file " + Quoted(file) + " " + why +
                                            ", moved it to " + Quoted(aside) +
                                            " and started with empty preferences");
    }
    return {read.status, PreferenceValues{}, {}, true};
}

}  // namespace engine::preferences_file
