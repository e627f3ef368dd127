/*
 * Stores lanes and joins them by distance and heading. Links are indexes into lanes, so LinkEnds
 * has to run again after lanes are added, removed or reordered.
 */
#include "platform/world/LaneNetwork.h"

#include <utility>

namespace world {

namespace {
// Directions closer than this to straight back count as a turn back.
constexpr float kTurnBackDot = -0.9f;
}  // namespace

std::size_t LaneNetwork::Add(Path path) {
    lanes.push_back({std::move(path), {}});
    return lanes.size() - 1;
}

void LaneNetwork::LinkEnds(float reach) {
    for (Lane& lane : lanes) {
        // Cleared first so that a repeated call does not duplicate links; closed and empty lanes
        // end up with none.
        lane.next.clear();
        if (lane.path.Closed() || lane.path.Empty()) {
            continue;
        }
        const Vec2 end = lane.path.Points().back();
        const Vec2 heading = lane.path.DirectionAt(lane.path.Length());
        std::vector<std::size_t> back;
        for (std::size_t j = 0; j < lanes.size(); ++j) {
            const Path& other = lanes[j].path;
            if (&lanes[j] == &lane || other.Empty() || Length(other.Points()[0] - end) > reach) {
                // A dot below -0.9 means within about 26 degrees of straight back.
                continue;
            }
            (Dot(other.DirectionAt(0.0f), heading) < kTurnBackDot ? back : lane.next).push_back(j);
        }
        if (lane.next.empty()) {
            lane.next = std::move(back);
        }
    }
}

}  // namespace world
