#pragma once

#include <cstddef>
#include <vector>

#include "platform/engine/core/Math.h"

namespace world {

using engine::Vec2;

/// A line on the ground through points of the x-z plane (x, z), measured by distance along
/// it. A closed path runs on from its last point back to its first.
class Path {
  public:
    Path() = default;
    Path(std::vector<Vec2> points, bool closed);

    /// A smooth curve through `controls` (a centripetal spline through every control point),
    /// sampled about every `spacing` units.
    static Path Spline(const std::vector<Vec2>& controls, bool closed, float spacing);

    const std::vector<Vec2>& Points() const { return points_; }
    bool Closed() const { return closed_; }
    float Length() const { return length_; }
    bool Empty() const { return points_.size() < 2; }

    /// Distance `s` brought into the path: wrapped on a closed path, clamped on an open one.
    float Wrap(float s) const;
    Vec2 PointAt(float s) const;
    /// Unit direction of travel at `s`.
    Vec2 DirectionAt(float s) const;
    /// The left-hand normal at `s` (the direction turned a quarter to the left).
    Vec2 LeftAt(float s) const;
    /// The distance along the path of the point nearest to `p`. With a hint, only the stretch
    /// within `window` of the hint is searched, so that a follower's cost stays small.
    float Nearest(Vec2 p) const;
    float Nearest(Vec2 p, float hint, float window) const;
    /// The path moved sideways by `offset` (to the left when positive).
    Path Offset(float offset) const;
    /// The same line driven the other way.
    Path Reversed() const;

  private:
    std::size_t Segment(float s) const;
    float NearestOnSegment(Vec2 p, std::size_t segment, float& bestDistance) const;

    std::vector<Vec2> points_;
    std::vector<float> along_;  // distance of each point from the first
    bool closed_ = false;
    float length_ = 0.0f;
};

float Dot(Vec2 a, Vec2 b);
float Length(Vec2 v);
Vec2 Normalized(Vec2 v);
/// The ground-plane part of a point.
inline Vec2 Ground(engine::Vec3 p) {
    return {p.x, p.z};
}

}  // namespace world
