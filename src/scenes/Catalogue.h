#pragma once

#include "platform/engine/core/Color.h"
#include "platform/engine/core/Math.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace scenes {

/// One selectable car. Its place in Cars() is the car number the garage stores and the
/// gameplay scene's vehicle list is indexed by.
struct CarRecord {
    std::string_view name;
    /// The stored key of the car's unlock state; different for every car.
    std::string_view detail;
    // Performance figures from 0 to 1: the garage's four bars and the car's driving.
    float speed;
    float acceleration;
    float handling;
    float boost;
    /// The car's paints, in paint-button order; paint 0 is the factory colour.
    std::vector<engine::Color> paints;
};

/// Where something stands on the ground: a position and a heading in degrees about the
/// vertical (0 faces +z).
struct GroundPose {
    engine::Vec3 position;
    float heading;
};

struct SceneryLayout;

/// A piece of scenery a track file places beside its road: `kind` is one of
/// SceneryKinds(), `at` its centre (x, z) from the track's origin, `size` its width and
/// depth, `heading` in degrees.
struct SceneryPiece {
    std::string kind;
    engine::Vec2 at;
    engine::Vec2 size{4.0f, 4.0f};
    float heading = 0.0f;
};

/// One track: a closed circuit read from its file (data/tracks). A level's place in
/// Levels() is the level number level selection stores and the gameplay scene's level list
/// is indexed by.
struct LevelRecord {
    std::string name;
    /// The setting drawn round the road, one of PlaceNames().
    std::string place = "park";
    /// Where the track's ground lies.
    engine::Vec3 origin;
    /// Control points of the track's centreline (x, z) from the origin, in driving order;
    /// the lap runs on from the last one back to the first.
    std::vector<engine::Vec2> centreline;
    /// Tarmac width.
    float width = 14.0f;
    float kerb = 1.2f;
    /// Gravel between the kerb and the barrier.
    float runOff = 4.0f;
    /// Where the start line and the finish lie, as shares of the lap (0 to 1) from the
    /// first control point.
    float start = 0.0f;
    float finish = 0.0f;
    /// Gates to pass in order before the finish counts, as shares of the lap after the start.
    std::vector<float> checkpoints;
    std::vector<SceneryPiece> scenery;
    /// Where the scenery stands, laid out once from the fields above (LayOutScenery).
    std::shared_ptr<const SceneryLayout> layout;
};

/// The settings a track can have.
const std::vector<std::string_view>& PlaceNames();
/// The kinds of scenery piece a track file can place.
const std::vector<std::string_view>& SceneryKinds();

/// Every car of the game, in car-number order.
const std::vector<CarRecord>& Cars();
/// Every level of level mode, in level-number order.
const std::vector<LevelRecord>& Levels();

}  // namespace scenes
