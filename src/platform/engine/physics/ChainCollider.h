#pragma once

#include <vector>

#include "platform/engine/core/Math.h"
#include "platform/engine/physics/Collider.h"

namespace engine {

/// A line of straight segments through its points: a wall that follows a curve (a road's
/// barrier). It has no area, so give it a body that stays put. It blocks on one side: on the
/// right of its direction of travel (for a transform facing along it, its Right), so a loop
/// that runs with the area on its left walls it in from outside and one that runs with the
/// area on its right keeps bodies inside; a body caught behind it drives out freely. A body
/// sliding along it begins one collision, however many segments it passes.
class ChainCollider final : public Collider {
  public:
    /// Corners in plane coordinates of the object's space: (x, z) in the driving world,
    /// (x, y) in 2D; at least 2 (3 for a loop).
    const std::vector<Vec2>& Points() const { return points_; }
    void Points(std::vector<Vec2> points);
    /// Joins the last point back to the first.
    bool Loop() const { return loop_; }
    void Loop(bool loop);

  protected:
    ColliderShape Shape(const PlaneMapping& plane) const override;

  private:
    std::vector<Vec2> points_;
    bool loop_ = false;
};

}  // namespace engine
