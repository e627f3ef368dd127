/*
 * Measures lines on the ground by distance travelled. The constructor stores each point's distance
 * from the first, and the queries turn a distance into a segment through Wrap and then Segment, or
 * a position into a distance through Nearest. Spline, Offset and Reversed build new paths through
 * that constructor, so stored distances always match the points. Segment needs at least two
 * points, which is why its callers test Empty first.
 */
#include "platform/world/Path.h"

#include <algorithm>
#include <cmath>

namespace world {

float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}

float Length(Vec2 v) {
    return std::sqrt(Dot(v, v));
}

// A zero vector yields +z rather than a division by zero, so callers always get a usable
// direction.
Vec2 Normalized(Vec2 v) {
    const float length = world::Length(v);
    return length > 0.0f ? v * (1.0f / length) : Vec2{0.0f, 1.0f};
}

namespace {

Vec2 Left(Vec2 direction) {
    // Seen from above with x to the right and z ahead, left is -x for a path heading +z.
    return {-direction.y, direction.x};
}

// Centripetal Catmull-Rom between p1 and p2: no cusps or loops however uneven the spacing.
Vec2 CatmullRom(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, float u) {
    // Knots are spaced by the square root of the distance, which makes the curve centripetal. The
    // floor keeps coinciding points from causing a division by zero in lerp.
    auto knot = [](Vec2 a, Vec2 b) { return std::max(std::sqrt(world::Length(b - a)), 1e-4f); };
    const float t0 = 0.0f;
    const float t1 = t0 + knot(p0, p1);
    const float t2 = t1 + knot(p1, p2);
    const float t3 = t2 + knot(p2, p3);
    const float t = t1 + (t2 - t1) * u;
    auto lerp = [](Vec2 a, Vec2 b, float ta, float tb, float tt) {
        return a * ((tb - tt) / (tb - ta)) + b * ((tt - ta) / (tb - ta));
    };
    // Repeated interpolation narrows four points to one. At u = 0 it gives p1 and at u = 1 it
    // gives p2, so neighbouring spans meet exactly.
    const Vec2 a1 = lerp(p0, p1, t0, t1, t);
    const Vec2 a2 = lerp(p1, p2, t1, t2, t);
    const Vec2 a3 = lerp(p2, p3, t2, t3, t);
    const Vec2 b1 = lerp(a1, a2, t0, t2, t);
    const Vec2 b2 = lerp(a2, a3, t1, t3, t);
    return lerp(b1, b2, t1, t2, t);
}

}  // namespace

// For a closed square with sides of 10, along_ holds 0, 10, 20, 30 and length_ is 40: the closing
// side counts in the length but has no entry of its own.
Path::Path(std::vector<Vec2> points, bool closed) : points_(std::move(points)), closed_(closed) {
    along_.reserve(points_.size());
    float total = 0.0f;
    for (std::size_t i = 0; i < points_.size(); ++i) {
        if (i > 0) {
            total += world::Length(points_[i] - points_[i - 1]);
        }
        along_.push_back(total);
    }
    if (closed_ && points_.size() > 1) {
        total += world::Length(points_.front() - points_.back());
    }
    length_ = total;
}

Path Path::Spline(const std::vector<Vec2>& controls, bool closed, float spacing) {
    const std::size_t n = controls.size();
    if (n < 3) {
        return Path(controls, closed);
    }
    auto at = [&](std::ptrdiff_t i) {
        const auto count = static_cast<std::ptrdiff_t>(n);
        if (closed) {
            // The second remainder handles negative indexes: with 4 controls, -1 becomes 3.
            return controls[static_cast<std::size_t>(((i % count) + count) % count)];
        }
        // Open ends continue straight on.
        if (i < 0) {
            return controls[0] * 2.0f - controls[1];
        }
        if (i >= count) {
            return controls[n - 1] * 2.0f - controls[n - 2];
        }
        return controls[static_cast<std::size_t>(i)];
    };
    std::vector<Vec2> points;
    const std::size_t spans = closed ? n : n - 1;
    for (std::size_t span = 0; span < spans; ++span) {
        const auto i = static_cast<std::ptrdiff_t>(span);
        const Vec2 p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
        // Controls 25 apart at a spacing of 10 give 3 steps. Each span emits its start but not its
        // end, which the next span supplies, so no point is doubled.
        const int steps =
            std::max(1, static_cast<int>(std::ceil(world::Length(p2 - p1) / spacing)));
        for (int k = 0; k < steps; ++k) {
            points.push_back(CatmullRom(p0, p1, p2, p3, static_cast<float>(k) / steps));
        }
    }
    // No following span supplies the last control of an open path.
    if (!closed) {
        points.push_back(controls.back());
    }
    return Path(std::move(points), closed);
}

float Path::Wrap(float s) const {
    if (closed_ && length_ > 0.0f) {
        // fmod keeps the sign of s: on a length of 40, 45 becomes 5, while -5 stays -5 and needs
        // the length added to become 35.
        s = std::fmod(s, length_);
        return s < 0.0f ? s + length_ : s;
    }
    return std::clamp(s, 0.0f, length_);
}

std::size_t Path::Segment(float s) const {
    // The last point at or before s; on a closed path the last segment returns to point 0.
    const auto after = std::upper_bound(along_.begin(), along_.end(), s);
    const auto index =
        static_cast<std::size_t>(std::max<std::ptrdiff_t>(after - along_.begin() - 1, 0));
    if (!closed_) {
        // At the very end of an open path the search finds the last point, which starts no
        // segment, so the one before it is used.
        return std::min(index, points_.size() - 2);
    }
    return index;
}

Vec2 Path::PointAt(float s) const {
    if (Empty()) {
        return points_.empty() ? Vec2{} : points_[0];
    }
    s = Wrap(s);
    const std::size_t i = Segment(s);
    const std::size_t j = (i + 1) % points_.size();
    const float start = along_[i];
    // The closing segment ends at the full length, since point 0 is stored with distance 0.
    const float end = j == 0 ? length_ : along_[j];
    const float u = end > start ? (s - start) / (end - start) : 0.0f;
    return points_[i] + (points_[j] - points_[i]) * std::clamp(u, 0.0f, 1.0f);
}

Vec2 Path::DirectionAt(float s) const {
    if (Empty()) {
        return {0.0f, 1.0f};
    }
    // The direction is constant along a segment and changes abruptly at its points; it is not
    // blended.
    const std::size_t i = Segment(Wrap(s));
    return Normalized(points_[(i + 1) % points_.size()] - points_[i]);
}

Vec2 Path::LeftAt(float s) const {
    return Left(DirectionAt(s));
}

// Projects p onto the segment, held between its ends. It returns a distance along the path only
// when it beats bestDistance, which it then lowers; -1 means no improvement and cannot be mistaken
// for a real distance.
float Path::NearestOnSegment(Vec2 p, std::size_t segment, float& bestDistance) const {
    const Vec2 a = points_[segment];
    const Vec2 b = points_[(segment + 1) % points_.size()];
    const Vec2 ab = b - a;
    const float span = Dot(ab, ab);
    const float u = span > 0.0f ? std::clamp(Dot(p - a, ab) / span, 0.0f, 1.0f) : 0.0f;
    const Vec2 closest = a + ab * u;
    const float distance = world::Length(p - closest);
    if (distance < bestDistance) {
        bestDistance = distance;
        return along_[segment] + u * std::sqrt(span);
    }
    return -1.0f;
}

float Path::Nearest(Vec2 p) const {
    if (Empty()) {
        return 0.0f;
    }
    const std::size_t segments = closed_ ? points_.size() : points_.size() - 1;
    float best = 1e30f;
    float at = 0.0f;
    for (std::size_t i = 0; i < segments; ++i) {
        if (const float s = NearestOnSegment(p, i, best); s >= 0.0f) {
            at = s;
        }
    }
    // On a closed path, a nearest point at the very end of the closing segment becomes distance 0.
    return Wrap(at);
}

// Searching near the hint also keeps a follower on its own stretch where the path crosses itself.
// A window covering the whole path falls back to the full search.
float Path::Nearest(Vec2 p, float hint, float window) const {
    if (Empty() || window * 2.0f >= length_) {
        return Nearest(p);
    }
    const std::size_t count = points_.size();
    const std::size_t segments = closed_ ? count : count - 1;
    std::size_t i = Segment(Wrap(hint - window));
    float best = 1e30f;
    float at = hint;
    // Segments from the one holding hint - window on, until 2 x window has been covered.
    for (float covered = 0.0f; covered <= 2.0f * window + 1e-3f;) {
        if (const float s = NearestOnSegment(p, i, best); s >= 0.0f) {
            at = s;
        }
        covered += world::Length(points_[(i + 1) % count] - points_[i]);
        // A closed path carries on past its last segment to the first; an open one has nothing
        // further to search.
        if (++i >= segments) {
            if (!closed_) {
                break;
            }
            i = 0;
        }
    }
    return Wrap(at);
}

// Keeps the number and order of points, so point i of the result lies beside point i here. At a
// corner from +z to +x the mean direction is (0.71, 0.71), and a positive offset moves the point
// along (-0.71, 0.71).
Path Path::Offset(float offset) const {
    std::vector<Vec2> points;
    points.reserve(points_.size());
    const std::size_t n = points_.size();
    for (std::size_t i = 0; i < n; ++i) {
        // The mean of the neighbouring segments' directions keeps corners joined.
        const bool first = i == 0 && !closed_;
        const bool last = i + 1 == n && !closed_;
        const Vec2 in = first ? Vec2{} : Normalized(points_[i] - points_[(i + n - 1) % n]);
        const Vec2 out = last ? Vec2{} : Normalized(points_[(i + 1) % n] - points_[i]);
        points.push_back(points_[i] + Left(Normalized(in + out)) * offset);
    }
    return Path(std::move(points), closed_);
}

// A closed path now starts at its former last point, so distances on the two paths are measured
// from different places.
Path Path::Reversed() const {
    std::vector<Vec2> points(points_.rbegin(), points_.rend());
    return Path(std::move(points), closed_);
}

}  // namespace world
