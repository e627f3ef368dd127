/*
 * The two steps of steering towards a point are checked apart: the signed angle from the heading
 * to the target, then the steering input for that angle.
 */
#include "platform/world/Steering.h"

#include <gtest/gtest.h>

namespace {

using engine::Vec2;

// Heading along +z (the ground vector's y); x grows to the right.
struct AimCase {
    Vec2 to;
    float degrees;
};

TEST(Steering, AimIsPositiveToTheRightAndSignedBehind) {
    const AimCase cases[] = {
        {{0.0f, 5.0f}, 0.0f},  {{3.0f, 3.0f}, 45.0f},   {{-3.0f, 3.0f}, -45.0f},
        {{2.0f, 0.0f}, 90.0f}, {{-2.0f, 0.0f}, -90.0f}, {{1.0f, -1.0f}, 135.0f},
    };
    // The last case shows that angles go past 90 degrees for targets behind.
    for (const AimCase& c : cases) {
        EXPECT_NEAR(world::AimDegrees({0.0f, 1.0f}, c.to), c.degrees, 1e-4f)
            << c.to.x << "," << c.to.y;
    }
}

TEST(Steering, SteeringGrowsWithTheAimUpToFullLock) {
    // The input is the angle divided by the full-lock angle, held within -1 and 1: 12.5 / 25 =
    // 0.5, while 170 / 25 = 6.8 becomes 1.
    EXPECT_FLOAT_EQ(world::SteerFor(0.0f, 25.0f), 0.0f);
    EXPECT_FLOAT_EQ(world::SteerFor(12.5f, 25.0f), 0.5f);
    EXPECT_FLOAT_EQ(world::SteerFor(-12.5f, 25.0f), -0.5f);
    EXPECT_FLOAT_EQ(world::SteerFor(170.0f, 25.0f), 1.0f);
    EXPECT_FLOAT_EQ(world::SteerFor(-170.0f, 25.0f), -1.0f);
}

}  // namespace
