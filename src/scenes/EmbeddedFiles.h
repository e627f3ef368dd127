#pragma once

#include <string_view>
#include <vector>

namespace scenes {

/// A data file the game carries in itself: its file name and its text.
struct EmbeddedFile {
    std::string_view name;
    std::string_view text;
};

/// The track files of level mode (data/tracks), in level order.
const std::vector<EmbeddedFile>& EmbeddedTracks();

}  // namespace scenes
