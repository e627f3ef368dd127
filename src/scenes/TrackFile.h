#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "scenes/Catalogue.h"

namespace scenes {

/// A track read from its file, or why it could not be: `error` names the file, the field
/// and the reason on one line ("my.json: width: must be above 0").
struct TrackFileResult {
    std::optional<LevelRecord> track;
    std::string error;
};

/// Reads a track file's JSON text; `fileName` is only for the message.
TrackFileResult ParseTrackFile(std::string_view text, std::string_view fileName);

/// Reads the track file at `path` from the disk.
TrackFileResult ReadTrackFile(const std::string& path);

}  // namespace scenes
