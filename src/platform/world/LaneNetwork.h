#pragma once

#include <cstddef>
#include <vector>

#include "platform/engine/scene/Behaviour.h"
#include "platform/world/Path.h"

namespace world {

/// One lane in its direction of travel and the lanes a car may take where it ends.
struct Lane {
    Path path;
    std::vector<std::size_t> next;
};

/// The lanes of a place, linked at their junctions; traffic follows them.
class LaneNetwork : public engine::Behaviour {
  public:
    std::vector<Lane> lanes;

    std::size_t Add(Path path);
    /// Links the end of every open lane to each lane that begins within `reach` of it,
    /// leaving out the way straight back unless there is no other.
    void LinkEnds(float reach);
};

/// The line a driver of this place follows round it (a track's centreline, a loop of
/// streets, a figure of eight).
class Route : public engine::Behaviour {
  public:
    Path path;
};

}  // namespace world
