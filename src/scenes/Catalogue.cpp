/*
 * Holds the game's fixed content: cars, levels, place names and scenery kinds. Each list is made
 * on its first request and then handed out by constant reference for the rest of the run, so
 * callers may keep references into it. Cars are written out here, while levels are parsed from
 * embedded track files and given their scenery before they are stored.
 */
#include "scenes/Catalogue.h"

#include <utility>

#include "platform/engine/storage/Log.h"
#include "scenes/EmbeddedFiles.h"
#include "scenes/Scenery.h"
#include "scenes/TrackFile.h"

namespace scenes {

namespace {

constexpr engine::Color Rgb(float r, float g, float b) {
    return {r, g, b, 1.0f};
}

}  // namespace

const std::vector<CarRecord>& Cars() {
    // Values are given by position, so they must follow CarRecord's member order. A car's place
    // matters too: the number in its key equals its index, and other keys are built from that
    // index. The first paint is the one its body material starts with.
    static const std::vector<CarRecord> cars{
        {"Street Kid",
         "CAR_0_UNLOCKED",
         0.45f,
         0.50f,
         0.60f,
         0.30f,
         {Rgb(0.85f, 0.10f, 0.10f), Rgb(0.95f, 0.95f, 0.95f), Rgb(0.10f, 0.10f, 0.10f)}},
        {"Night Runner",
         "CAR_1_UNLOCKED",
         0.60f,
         0.55f,
         0.55f,
         0.45f,
         {Rgb(0.10f, 0.15f, 0.45f), Rgb(0.60f, 0.60f, 0.65f), Rgb(0.95f, 0.75f, 0.10f)}},
        {"Sideways King",
         "CAR_2_UNLOCKED",
         0.65f,
         0.60f,
         0.80f,
         0.50f,
         {Rgb(0.95f, 0.45f, 0.05f), Rgb(0.20f, 0.70f, 0.30f), Rgb(0.95f, 0.95f, 0.95f),
          Rgb(0.50f, 0.10f, 0.60f)}},
        {"Apex Fury",
         "CAR_3_UNLOCKED",
         0.80f,
         0.75f,
         0.65f,
         0.70f,
         {Rgb(0.95f, 0.85f, 0.10f), Rgb(0.10f, 0.10f, 0.10f), Rgb(0.05f, 0.55f, 0.85f)}},
        {"Thunder GT",
         "CAR_4_UNLOCKED",
         0.95f,
         0.90f,
         0.70f,
         0.90f,
         {Rgb(0.55f, 0.55f, 0.60f), Rgb(0.75f, 0.05f, 0.25f), Rgb(0.05f, 0.30f, 0.20f),
          Rgb(0.95f, 0.95f, 0.95f)}},
    };
    return cars;
}

const std::vector<LevelRecord>& Levels() {
    static const std::vector<LevelRecord> levels = [] {
        std::vector<LevelRecord> read;
        for (const EmbeddedFile& file : EmbeddedTracks()) {
            TrackFileResult result = ParseTrackFile(file.text, file.name);
            // A file that fails to parse is logged and left out, and later levels move up: if the
            // second of three fails, the third becomes index 1.
            if (result.track) {
                // The layout is worked out while the track is still whole; the next line moves it
                // away.
                result.track->layout = LayOutScenery(*result.track);
                read.push_back(std::move(*result.track));
            } else {
                engine::Log::Error(result.error);
            }
        }
        return read;
    }();
    return levels;
}

const std::vector<std::string_view>& PlaceNames() {
    // The views point at string literals, which live for the whole run.
    static const std::vector<std::string_view> names{"harbour",  "industrial", "park",     "city",
                                                     "river",    "hill",       "railyard", "quarry",
                                                     "rooftops", "night"};
    return names;
}

const std::vector<std::string_view>& SceneryKinds() {
    static const std::vector<std::string_view> kinds{"building", "container", "tree", "car",
                                                     "tank",     "rock",      "wall"};
    return kinds;
}

}  // namespace scenes
