#pragma once

#include <vector>

namespace engine {

/// One point of a curve: its value at a time, and the curve's slope (value per unit of time)
/// as it arrives at the point and as it leaves it.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
    friend bool operator==(const Keyframe&, const Keyframe&) = default;
};

/// A smooth curve through keyframes, shaped like the curves of a design tool's curve editor:
/// between two keys it is the cubic Hermite spline with the first key's out-tangent and the
/// second key's in-tangent. Before the first key and after the last it holds their values.
class Curve {
  public:
    Curve() = default;
    /// Keys in any order; they are kept sorted by time.
    explicit Curve(std::vector<Keyframe> keys);
    /// The common ease-in-out: from 0 at time 0 to 1 at time 1, flat at both ends.
    static Curve EaseInOut();

    /// The curve's value at `time`; 0 for a curve without keys.
    float Evaluate(float time) const;
    const std::vector<Keyframe>& Keys() const { return keys_; }

  private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine
