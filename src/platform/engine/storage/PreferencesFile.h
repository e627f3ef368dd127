#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

/// One stored preference: in the order of the record types of the file.
using PreferenceValue = std::variant<std::int32_t, float, std::string>;
using PreferenceValues = std::map<std::string, PreferenceValue, std::less<>>;

/// The preferences file: its text, reading it safely and replacing it atomically.
namespace preferences_file {

/// Larger files are damage when read, and never written.
constexpr std::size_t kMaxSize = 64u << 20;

/// One record as the file holds it, line end included.
std::string Record(std::string_view key, const PreferenceValue& value);
/// The whole file around `records` (the records of `count` keys, in key order), in the
/// current format, with its checksum.
std::string Text(std::size_t count, std::string_view records);
/// What a file of the current or an earlier format holds; nothing when it is damaged.
std::optional<PreferenceValues> Decode(std::string_view text);

enum class ReadStatus {
    Read,      ///< a regular file of sane size, read whole
    Absent,    ///< nothing at the path
    TooLarge,  ///< a regular file larger than kMaxSize: no store is that large
    Refused,   ///< something other than a regular file stands at the path
    Failed,    ///< it could not be opened or read (an error that may pass)
};
struct ReadResult {
    ReadStatus status = ReadStatus::Absent;
    std::string text;     ///< the bytes, when Read
    std::string problem;  ///< what went wrong, when not Read or Absent
};
/// Opens a file for reading, as ::open does (returns a descriptor or -1 with errno set).
using OpenFunction = std::function<int(const char* path, int flags)>;
/// Reads `file` through `open` (::open when empty) without ever blocking on what stands
/// there: a FIFO or a device is refused before a byte is read.
ReadResult Read(const std::filesystem::path& file, const OpenFunction& open);

struct WriteProblem {
    std::string text;  ///< what went wrong, for the log
    int error = 0;     ///< the system's error number (ENOSPC for a full disk)
};
/// Replaces `file` with `text` through `temp` (written and synced first, then renamed), so a
/// reader or a power cut only ever sees the old file or the new one. Folders it creates are
/// synced into their parents. Returns what went wrong, if anything.
std::optional<WriteProblem> WriteAtomically(const std::filesystem::path& file,
                                            const std::filesystem::path& temp,
                                            std::string_view text);

/// Adds to `held` the values of `ours` whose keys it does not hold: what a file held always
/// stays as it was.
void AddAbsentKeys(const PreferenceValues& ours, PreferenceValues& held);

struct Loaded {
    ReadStatus status = ReadStatus::Absent;
    std::optional<PreferenceValues> values;  ///< nothing when the file could not be read
    std::string problem;                     ///< the error line for the log, when it could not
    bool setAside = false;                   ///< it was damaged, and moved aside
};
/// The values `file` holds, read through `open`: none when it is absent; a damaged file (one
/// that does not decode, or a regular file over kMaxSize) is moved aside to the first free
/// "<file>.damaged-<n>" (one file-fault line names both) and holds none either. Anything
/// that cannot be read is left as it is.
Loaded Load(const std::filesystem::path& file, const OpenFunction& open);

std::string Quoted(const std::filesystem::path& path);

}  // namespace preferences_file
}  // namespace engine
