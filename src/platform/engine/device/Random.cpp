#include "platform/engine/device/Random.h"

#include <algorithm>
#include <limits>

namespace engine {

// The engine's own mappings from the raw 32-bit output: the standard distributions may
// give other sequences on another standard library, and a seed must replay the same run.

int Random::Between(int low, int highExcluded) {
    if (highExcluded <= low) {
        return low;
    }
    auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(highExcluded) - low);
    // Drawing again below 2^32 mod span leaves a whole number of copies of the range, so
    // every value is equally likely.
    std::uint32_t rejectBelow = (0u - span) % span;
    std::uint32_t draw = 0;
    do {
        draw = static_cast<std::uint32_t>(rng_());
    } while (draw < rejectBelow);
    return static_cast<int>(low + static_cast<std::int64_t>(draw % span));
}

float Random::Between(float low, float high) {
    double unit = static_cast<double>(rng_()) / std::numeric_limits<std::uint32_t>::max();
    auto value = static_cast<float>(low + (static_cast<double>(high) - low) * unit);
    // Rounding to float may step just past an end; an inverted range is drawn between its ends.
    return std::clamp(value, std::min(low, high), std::max(low, high));
}

}  // namespace engine
