#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/scene/Engine.h"
#include "scenes/Catalogue.h"

namespace scenes {

/// A flat stretch of a place drawn under the road: water of a harbour or a river, the rails
/// of a yard. Its rectangle `x0, z0, x1, z1` is in the track's local plane.
struct GroundFeature {
    enum class Kind { Water, Rails };
    Kind kind;
    float x0, z0, x1, z1;
};

/// Where the scenery of a track stands, in its local x-z plane.
struct SceneryLayout {
    /// The place's ground, a rectangle under the whole track.
    float x0 = 0, z0 = 0, x1 = 0, z1 = 0;
    std::vector<GroundFeature> features;
    std::vector<SceneryPiece> pieces;
    /// Each piece's circle round its centre, for the pieces in order.
    std::vector<float> radii;
};

/// Lays out the setting of `record.place` round the road: rows of pieces beyond the
/// barriers (none nearer the centreline than the barrier plus the piece's own circle) and
/// off the water, then the file's own pieces where it puts them. The same record gives the same
/// layout.
std::shared_ptr<const SceneryLayout> LayOutScenery(const LevelRecord& record);

/// Builds `layout` for the place `place` as ground art under `parent` (which stands at the
/// track's origin): one batch of shapes per colour, so that a track's scenery is a few dozen
/// objects. Only walls collide, as static barriers.
void BuildScenery(engine::Engine& engine, engine::SceneObject& parent, const std::string& place,
                  const SceneryLayout& layout);

/// Zebra crossings on every street into each crossing of the streets on the lines x = xs[i]
/// and z = zs[j], `roadWidth` wide, under `parent`.
void BuildCrossings(engine::Engine& engine, engine::SceneObject& parent,
                    const std::vector<float>& xs, const std::vector<float>& zs, float roadWidth);

/// A city block between `x0, z0` and `x1, z1` of `parent`'s plane: a sidewalk round it and
/// buildings, trees and parked cars on it, none of them colliding (the block's own wall
/// does). `seed` varies the look from block to block; no building stands on `keepClear`
/// (x0, z0, x1, z1), drawn as tarmac when it is not empty.
void BuildCityBlock(engine::Engine& engine, engine::SceneObject& parent, const std::string& name,
                    float x0, float z0, float x1, float z1, unsigned seed,
                    const std::vector<float>& keepClear = {});

}  // namespace scenes
