#include "platform/engine/timing/Curve.h"

#include <gtest/gtest.h>

namespace enginetest {
namespace {

using engine::Curve;
using engine::Keyframe;

struct CurveCase {
    const char* what;
    float time;
    float expected;
};

TEST(Curve, EaseInOutIsFlatAtBothEnds) {
    const Curve curve = Curve::EaseInOut();
    const CurveCase cases[] = {
        {"start", 0.0f, 0.0f},  {"quarter", 0.25f, 0.15625f},
        {"middle", 0.5f, 0.5f}, {"three quarters", 0.75f, 0.84375f},
        {"end", 1.0f, 1.0f},    {"before", -2.0f, 0.0f},
        {"after", 3.0f, 1.0f},
    };
    for (const CurveCase& c : cases) {
        EXPECT_NEAR(curve.Evaluate(c.time), c.expected, 1e-6f) << c.what;
    }
}

// Keys out of order; values worked out by hand from the Hermite basis
// h00 = 2s^3 - 3s^2 + 1, h10 = s^3 - 2s^2 + s, h01 = -2s^3 + 3s^2, h11 = s^3 - s^2, with
// each tangent scaled by the span.
TEST(Curve, TangentsAreSlopesScaledByTheSpanBetweenKeys) {
    const Curve curve(
        {{3.0f, 1.0f, -3.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 2.0f}, {2.0f, 4.0f, 0.0f, 0.0f}});
    const CurveCase cases[] = {
        // span 2: 0.125 x 2 x 2 (leaving slope) + 0.5 x 4
        {"middle of the long span", 1.0f, 2.5f},
        // span 2, s = 0.25: 0.140625 x 2 x 2 + 0.15625 x 4
        {"quarter of the long span", 0.5f, 1.1875f},
        // span 1: 0.5 x 4 + 0.5 x 1 - 0.125 x 1 x -3 (arriving slope)
        {"middle of the short span", 2.5f, 2.875f},
        {"on a key", 2.0f, 4.0f},
        {"before the first key", -1.0f, 0.0f},
        {"after the last key", 5.0f, 1.0f},
    };
    for (const CurveCase& c : cases) {
        EXPECT_NEAR(curve.Evaluate(c.time), c.expected, 1e-5f) << c.what;
    }
    EXPECT_EQ(curve.Keys().front().time, 0.0f);
    EXPECT_EQ(curve.Keys().back().time, 3.0f);
}

TEST(Curve, MatchingSlopesMakeAStraightLine) {
    const Curve line({{0.0f, 1.0f, 0.5f, 0.5f}, {4.0f, 3.0f, 0.5f, 0.5f}});
    for (float t : {0.4f, 1.0f, 2.2f, 3.9f}) {
        EXPECT_NEAR(line.Evaluate(t), 1.0f + 0.5f * t, 1e-5f) << t;
    }
}

TEST(Curve, FewKeysHoldTheirValue) {
    EXPECT_EQ(Curve().Evaluate(0.5f), 0.0f);
    const Curve single({Keyframe{1.0f, 7.0f, 3.0f, 3.0f}});
    EXPECT_EQ(single.Evaluate(0.0f), 7.0f);
    EXPECT_EQ(single.Evaluate(2.0f), 7.0f);
}

}  // namespace
}  // namespace enginetest
