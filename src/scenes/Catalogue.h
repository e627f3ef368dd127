#pragma once

#include "platform/engine/core/Color.h"
#include "platform/engine/core/Math.h"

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

/// One level of level mode: a closed track. Its place in Levels() is the level number level
/// selection stores and the gameplay scene's level list is indexed by.
struct LevelRecord {
    std::string_view name;
    /// Where the track's ground lies.
    engine::Vec3 origin;
    /// Control points of the track's centreline (x, z) from the origin, in driving order;
    /// the start line lies at the first one, and the lap runs on back to it.
    std::vector<engine::Vec2> centreline;
    /// Tarmac width.
    float width;
    /// Gates to pass in order before the finish counts.
    int checkpoints;
};

/// Every car of the game, in car-number order.
const std::vector<CarRecord>& Cars();
/// Every level of level mode, in level-number order.
const std::vector<LevelRecord>& Levels();

}  // namespace scenes
