#pragma once

#include <string>
#include <vector>

#include "platform/engine/core/Color.h"
#include "platform/engine/scene/Behaviour.h"
#include "platform/engine/scene/Engine.h"
#include "platform/world/Path.h"

namespace world {

/// One lane of a road: how far from the centreline it runs (to the left when positive) and
/// whether traffic on it goes the way the centreline runs or against it.
struct LaneLayout {
    float offset = 0.0f;
    bool withCentreline = true;
};

/// A road described once: from it the barriers and the ground art are built.
struct RoadLayout {
    /// Control points of the centreline in the road's local x-z plane.
    std::vector<Vec2> centreline;
    bool closed = false;
    /// Tarmac width between the kerbs.
    float width = 14.0f;
    std::vector<LaneLayout> lanes;
    float kerbWidth = 1.0f;
    /// Gravel between the kerb and the barrier.
    float runOff = 3.0f;
    /// Static walls on both sides, at the outer edge of the run-off.
    bool barriers = true;
    /// Sampling distance of the smooth centreline.
    float spacing = 3.0f;
};

/// A built road: its centreline and lanes in world space, for drivers to follow.
class Road : public engine::Behaviour {
  public:
    Path centreline;
    float width = 0.0f;
    /// The lanes in their own direction of travel.
    std::vector<Path> lanes;
};

/// Colours of the ground art.
struct RoadLook {
    engine::Color tarmac{0.22f, 0.22f, 0.24f, 1.0f};
    engine::Color runOff{0.55f, 0.5f, 0.4f, 1.0f};
    engine::Color kerbBase{0.95f, 0.95f, 0.95f, 1.0f};
    engine::Color kerbStripe{0.85f, 0.1f, 0.1f, 1.0f};
    engine::Color marking{0.95f, 0.95f, 0.9f, 1.0f};
    engine::Color divider{0.95f, 0.8f, 0.1f, 1.0f};
    engine::Color barrier{0.7f, 0.7f, 0.75f, 1.0f};
};

/// Builds the road `layout` as object `name` under `parent` (which already stands where the
/// road belongs): run-off, tarmac, kerbs and lane markings as shape renderers, and the two
/// barriers as chain colliders tagged "Barrier" on `barrierLayer`.
Road& BuildRoad(engine::Engine& engine, engine::SceneObject& parent, std::string name,
                const RoadLayout& layout, int barrierLayer, const RoadLook& look = {});

/// The ground points of a strip between two offsets of `path` (left edge, then right edge,
/// pair by pair), closed back to its start on a closed path: a shape renderer's Strip.
std::vector<Vec2> StripPoints(const Path& path, float leftOffset, float rightOffset);

}  // namespace world
