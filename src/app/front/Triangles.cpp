/*
 * Builds an indexed triangle list: each shape appends corners to one array and index triples to
 * another. Rects and line pieces go through Quad to Polygon, circles through Sector, and the
 * overloads taking a Placement map their points into the window first. Indices count from the
 * start of the vertex array, so the two arrays grow together and are emptied together. Shapes with
 * zero alpha add nothing, so a list of only such shapes stays empty.
 */
#include "app/front/Triangles.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace front {

using engine::Color;
using engine::Vec2;

namespace {

// Rounded to the nearest byte (halves up), as lround would, without its cost per corner.
std::uint8_t Byte(float v) {
    // The clamp comes first because converting an out-of-range float to a byte is undefined. 0.5
    // gives 128, and 1.0 gives 255.5, cut to 255.
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Enough segments that a circle looks round at its size, and no more.
int SegmentsFor(float radius) {
    // Radius 30 gives 24 segments; below 10 it stays at 8, from 60 up at 48.
    return std::clamp(static_cast<int>(radius * 0.8f), 8, 48);
}

}  // namespace

// Scales before turning, so a picture that is not square turns without skewing. With y down a
// positive angle is clockwise: (0.5, 0) at size 2 and a quarter turn lands 1 pixel below the
// centre.
Vec2 Placement::operator()(Vec2 local) const {
    const float x = local.x * size.x;
    const float y = local.y * size.y;
    const float c = std::cos(rotation);
    const float s = std::sin(rotation);
    return {center.x + x * c - y * s, center.y + x * s + y * c};
}

void Triangles::Clear() {
    vertices_.clear();
    indices_.clear();
}

Triangles::Bytes Triangles::BytesOf(Color color) {
    return {Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)};
}

int Triangles::Add(Vec2 p, Bytes color) {
    vertices_.push_back({p.x, p.y, color.r, color.g, color.b, color.a});
    return static_cast<int>(vertices_.size()) - 1;
}

void Triangles::Polygon(const Vec2* points, std::size_t count, Color color) {
    if (count < 3 || color.a <= 0.0f) {
        return;
    }
    const Bytes bytes = BytesOf(color);
    const int first = Add(points[0], bytes);
    for (std::size_t i = 1; i < count; ++i) {
        Add(points[i], bytes);
    }
    // A fan around the first corner: four points give (0,1,2) and (0,2,3). This fills the outline
    // correctly only when it is convex.
    for (int i = 1; i + 1 < static_cast<int>(count); ++i) {
        indices_.insert(indices_.end(), {first, first + i, first + i + 1});
    }
}

void Triangles::Quad(Vec2 a, Vec2 b, Vec2 c, Vec2 d, Color color) {
    const Vec2 points[] = {a, b, c, d};
    Polygon(points, 4, color);
}

void Triangles::Rect(Vec2 min, Vec2 size, Color color) {
    Quad(min, {min.x + size.x, min.y}, min + size, {min.x, min.y + size.y}, color);
}

void Triangles::Circle(Vec2 center, float radius, Color color) {
    Sector(center, radius, 0.0f, 2.0f * std::numbers::pi_v<float>, color);
}

void Triangles::Sector(Vec2 center, float radius, float from, float to, Color color) {
    if (radius <= 0.0f || to <= from || color.a <= 0.0f) {
        return;
    }
    const float whole = 2.0f * std::numbers::pi_v<float>;
    // At least two, since a thin slice can round down to none (0.1 radians at radius 10 gives
    // 0.13) and the step below would divide by zero.
    const int segments = std::max(2, static_cast<int>(SegmentsFor(radius) * (to - from) / whole));
    const Bytes bytes = BytesOf(color);
    const int hub = Add(center, bytes);
    // The rim's points turn by one step each: two sines for the whole rim, not two a point.
    const float step = (to - from) / static_cast<float>(segments);
    const float c = std::cos(step), s = std::sin(step);
    // Angle 0 is straight up, as y points down; a quarter turn later the point is on the right.
    Vec2 rim{radius * std::sin(from), -radius * std::cos(from)};
    for (int i = 0; i <= segments; ++i) {
        Add(center + rim, bytes);
        rim = {rim.x * c - rim.y * s, rim.x * s + rim.y * c};
        // Rim point i sits at hub + 1 + i, so this joins points i - 1 and i; the first has no
        // earlier one to join.
        if (i > 0) {
            indices_.insert(indices_.end(), {hub, hub + i, hub + i + 1});
        }
    }
}

void Triangles::Line(const Vec2* points, std::size_t count, float width, Color color) {
    const float half = std::max(width, 1.0f) * 0.5f;
    for (std::size_t i = 0; i + 1 < count; ++i) {
        const Vec2 a = points[i];
        const Vec2 b = points[i + 1];
        const float length = std::hypot(b.x - a.x, b.y - a.y);
        // Points that coincide give no direction, and the division below needs a length.
        if (length <= 1e-3f) {
            continue;
        }
        // Perpendicular to the piece, half the width long: (0,0) to (10,0) at width 4 gives (0,2).
        const Vec2 side{-(b.y - a.y) / length * half, (b.x - a.x) / length * half};
        Quad(a + side, b + side, b - side, a - side, color);
        // Only inner points of opaque lines wider than 4 pixels get a joint; on a translucent line
        // the overlap would blend twice and show.
        if (half > 2.0f && i + 2 < count && color.a >= 1.0f) {
            Circle(b, half, color);
        }
    }
}

void Triangles::Rect(const Placement& at, Vec2 min, Vec2 size, Color color) {
    Quad(at(min), at({min.x + size.x, min.y}), at(min + size), at({min.x, min.y + size.y}), color);
}

void Triangles::Polygon(const Placement& at, std::initializer_list<Vec2> points, Color color) {
    Vec2 mapped[16];
    std::size_t n = 0;
    for (const Vec2 p : points) {
        // Corners past the sixteenth are dropped, as the buffer is fixed.
        if (n < 16) {
            mapped[n++] = at(p);
        }
    }
    Polygon(mapped, n, color);
}

void Triangles::Circle(const Placement& at, Vec2 center, float radius, Color color) {
    // Scales by width alone, so it stays round in a stretched picture; a mirrored one (negative
    // width) still gets a positive radius.
    Circle(at(center), radius * std::abs(at.size.x), color);
}

}  // namespace front
