#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "platform/world/Path.h"
#include "scenes/Catalogue.h"

namespace {

using engine::Vec2;
using world::Path;

float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

bool Crosses(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    const float d1 = Cross(b - a, c - a), d2 = Cross(b - a, d - a);
    const float d3 = Cross(d - c, a - c), d4 = Cross(d - c, b - c);
    return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0));
}

/// Pairs of segments of `a` and `b` that cross, leaving out neighbours within one line.
int Crossings(const Path& a, const Path& b, bool same) {
    const auto& p = a.Points();
    const auto& q = b.Points();
    int count = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        for (std::size_t j = same ? i + 2 : 0; j < q.size(); ++j) {
            if (same && i == 0 && j + 1 == q.size()) {
                continue;
            }
            count += Crosses(p[i], p[(i + 1) % p.size()], q[j], q[(j + 1) % q.size()]) ? 1 : 0;
        }
    }
    return count;
}

// The walls of every track are clean loops: neither crosses itself nor the other, so the
// road between them is one ring a car can drive round.
TEST(Scenes, EveryTrackIsOneRingBetweenItsTwoWalls) {
    for (const scenes::LevelRecord& level : scenes::Levels()) {
        SCOPED_TRACE(level.name);
        const Path centre = Path::Spline(level.centreline, true, 3.0f);
        const float wall = level.width / 2.0f + level.kerb + level.runOff;
        const Path left = centre.Offset(wall);
        const Path right = centre.Offset(-wall);
        EXPECT_EQ(Crossings(left, left, true), 0);
        EXPECT_EQ(Crossings(right, right, true), 0);
        EXPECT_EQ(Crossings(left, right, false), 0);
        EXPECT_GT(centre.Length(), 500.0f);
    }
}

TEST(Scenes, TracksGrowLongerAndNarrowerAsTheLevelsGoOn) {
    const auto& levels = scenes::Levels();
    ASSERT_GE(levels.size(), 10u);
    for (std::size_t i = 1; i < levels.size(); ++i) {
        SCOPED_TRACE(levels[i].name);
        EXPECT_LE(levels[i].width, levels[i - 1].width);
        EXPECT_GE(levels[i].checkpoints.size(), levels[i - 1].checkpoints.size());
    }
    EXPECT_GT(Path::Spline(levels.back().centreline, true, 3.0f).Length(),
              Path::Spline(levels.front().centreline, true, 3.0f).Length());
}

}  // namespace
