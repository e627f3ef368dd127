#pragma once

#include <cstdint>
#include <random>

namespace engine {

/// Seedable random numbers; the same seed gives the same sequence on every machine.
class Random {
  public:
    explicit Random(std::uint32_t seed = 12345u) : rng_(seed) {}
    void Seed(std::uint32_t seed) { rng_.seed(seed); }
    /// A whole number in [low, highExcluded), each equally likely; low
    /// when the range is empty or inverted.
    int Between(int low, int highExcluded);
    /// A float in [low, high] (between the two when inverted).
    float Between(float low, float high);
    /// A float in [0, 1].
    float Value() { return Between(0.0f, 1.0f); }

  private:
    std::mt19937 rng_;
};

}  // namespace engine
