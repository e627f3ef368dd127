#pragma once

#include "platform/engine/core/Color.h"
#include "platform/engine/core/Math.h"

#include <cstdint>
#include <vector>

namespace front {

/// A point of a coloured triangle, in window pixels.
struct Vertex {
    float x, y;
    std::uint8_t r, g, b, a;
};

/// Maps a picture's own square (-0.5 to 0.5 on both axes, y down) into the window: a
/// centre, a size and a clockwise turn.
struct Placement {
    engine::Vec2 center;
    engine::Vec2 size{1, 1};
    float rotation = 0.0f;

    engine::Vec2 operator()(engine::Vec2 local) const;
};

/// Coloured triangles gathered for one draw call. Shapes come in window pixels, or in a
/// picture's own square through a Placement.
class Triangles {
  public:
    void Clear();
    bool Empty() const { return indices_.empty(); }
    const std::vector<Vertex>& Vertices() const { return vertices_; }
    const std::vector<int>& Indices() const { return indices_; }

    /// A convex polygon, filled.
    void Polygon(const engine::Vec2* points, std::size_t count, engine::Color color);
    void Quad(engine::Vec2 a, engine::Vec2 b, engine::Vec2 c, engine::Vec2 d, engine::Color color);
    void Rect(engine::Vec2 min, engine::Vec2 size, engine::Color color);
    void Circle(engine::Vec2 center, float radius, engine::Color color);
    /// A pie slice from `from` to `to` radians (clockwise from the top).
    void Sector(engine::Vec2 center, float radius, float from, float to, engine::Color color);
    /// A line through the points, with round joints when it is thick.
    void Line(const engine::Vec2* points, std::size_t count, float width, engine::Color color);

    // ---- in a picture's square
    void Rect(const Placement& at, engine::Vec2 min, engine::Vec2 size, engine::Color color);
    void Polygon(const Placement& at, std::initializer_list<engine::Vec2> points,
                 engine::Color color);
    /// A circle of `radius` in units of the picture's width.
    void Circle(const Placement& at, engine::Vec2 center, float radius, engine::Color color);

  private:
    struct Bytes {
        std::uint8_t r, g, b, a;
    };
    static Bytes BytesOf(engine::Color color);
    int Add(engine::Vec2 p, Bytes color);
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace front
