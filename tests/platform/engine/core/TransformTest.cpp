/*
 * Checks how transforms combine position, rotation and scale along a chain of parents, and how
 * rotations turn into Euler angles and back. The ParentFixture tests share a turned and stretched
 * parent, so a mistake in the order of scaling, turning and moving shows in the numbers. The last
 * test changes a chain step by step and compares it with a newly built copy, to catch world values
 * kept for too long.
 */
#include "platform/engine/core/Transform.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace {

using engine::Quat;
using engine::Transform;
using engine::Vec3;

constexpr float kTolerance = 1e-4f;

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = kTolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

/// Rotations compared by what they do to the three axes.
void ExpectSameRotation(Quat actual, Quat expected) {
    // A quaternion and its negative are the same rotation, so comparing their components could
    // fail on equal turns.
    for (Vec3 axis : {Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}}) {
        ExpectNear(actual.Rotate(axis), expected.Rotate(axis));
    }
}

/// Turned a quarter to the right about y, stretched (2, 1, 3), standing at (10, 0, 5).
struct ParentFixture : ::testing::Test {
    Transform parent;
    Transform child;

    void SetUp() override {
        parent.LocalPosition({10, 0, 5});
        parent.LocalEuler({0, 90, 0});
        parent.LocalScale({2, 1, 3});
        // With false the child keeps its local values, so it starts out exactly at the parent's
        // pose.
        child.SetParent(&parent, false);
    }
};

TEST_F(ParentFixture, ChildWorldPoseComposesThroughTheParent) {
    child.LocalPosition({1, 0, 1});
    child.LocalEuler({0, 45, 0});
    child.LocalScale({0.5f, 2, 1});

    // (1, 0, 1) stretched to (2, 0, 3), a quarter turn about y takes it to (3, 0, -2).
    ExpectNear(child.Position(), {13, 0, 3});
    // Both turns are about y, so they add up: 90 + 45.
    ExpectNear(child.Euler(), {0, 135, 0});
    ExpectNear(child.Forward(), {0.70711f, 0, -0.70711f});
    // Axis by axis: 0.5 x 2, 2 x 1 and 1 x 3.
    ExpectNear(child.WorldScale(), {1, 2, 3});

    Transform grandchild;
    grandchild.SetParent(&child, false);
    grandchild.LocalPosition({0, 1, 0});
    // One unit up is doubled by the child's y scale and left alone by the parent's, and turns
    // about y do not move it: 2 above the child.
    ExpectNear(grandchild.Position(), {13, 2, 3});
    ExpectNear(child.ToLocal(child.ToWorld({4, -5, 6})), {4, -5, 6});

    // The child's own turn comes first, then the parent's: pitched down, then turned right.
    child.LocalEuler({90, 0, 0});
    ExpectNear(child.Forward(), {0, -1, 0});
    // Pitching about x leaves the right side at +x; the parent's quarter turn then takes it to -z.
    ExpectNear(child.Right(), {0, 0, -1});
}

TEST_F(ParentFixture, SettingWorldValuesComputesLocalOnes) {
    child.Position({12, 0, 5});
    child.Euler({0, 0, 0});

    // The child is (2, 0, 0) away from the parent. Undoing the quarter turn gives (0, 0, 2), and
    // dividing by the z scale of 3 gives 2/3.
    ExpectNear(child.LocalPosition(), {0, 0, 2.0f / 3.0f});
    // Facing straight ahead in the world means undoing the parent's 90 degrees: -90, read back as
    // 270.
    ExpectNear(child.LocalEuler(), {0, 270, 0});
    ExpectNear(child.Position(), {12, 0, 5});
    ExpectNear(child.Euler(), {0, 0, 0});

    child.Euler({90, 0, 0});
    ExpectNear(child.LocalEuler(), {90, 270, 0});
    ExpectNear(child.Forward(), {0, -1, 0});
}

TEST_F(ParentFixture, SetParentKeepsWorldPoseOrLocalValuesAsAsked) {
    struct Case {
        bool keepWorld;
        Vec3 localPosition, localEuler, localScale;
        Vec3 worldPosition, worldEuler;
    };
    // Keeping the world pose divides the scale of 4 by the parent's (2, 1, 3), giving (2, 4, 4/3);
    // keeping local values leaves it at 4.
    const std::vector<Case> cases = {
        {true, {0, 0, 2.0f / 3.0f}, {0, 270, 0}, {2, 4, 4.0f / 3.0f}, {12, 0, 5}, {0, 0, 0}},
        // (12, 0, 5) stretched to (24, 0, 15), turned to (15, 0, -24), moved by (10, 0, 5).
        {false, {12, 0, 5}, {0, 0, 0}, {4, 4, 4}, {25, 0, -19}, {0, 90, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keepWorld ? "keepWorld" : "keep local values");
        Transform mover;
        mover.LocalPosition({12, 0, 5});
        mover.LocalScale({4, 4, 4});

        mover.SetParent(&parent, c.keepWorld);

        EXPECT_EQ(mover.Parent(), &parent);
        ExpectNear(mover.LocalPosition(), c.localPosition);
        ExpectNear(mover.LocalEuler(), c.localEuler);
        ExpectNear(mover.LocalScale(), c.localScale);
        ExpectNear(mover.Position(), c.worldPosition);
        ExpectNear(mover.Euler(), c.worldEuler);

        Vec3 worldBefore = mover.Position();
        // Without a parent local and world are the same, so the kept world position must turn up
        // as the local one.
        mover.SetParent(nullptr, true);
        EXPECT_EQ(mover.Parent(), nullptr);
        ExpectNear(mover.LocalPosition(), worldBefore);
    }
}

TEST(TransformTest, EulerAnglesTurnAboutZThenXThenY) {
    struct Case {
        Vec3 euler, vector, expected;
    };
    // The rows with two angles tell the orders apart. For {90, 90, 0}, turning about y first would
    // take +z to +x, where the pitch about x leaves it, instead of looking down.
    const std::vector<Case> cases = {
        {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},    // a quarter turn about y faces +x
        {{90, 0, 0}, {0, 0, 1}, {0, -1, 0}},   // pitching by 90 looks down
        {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},    // rolling by 90 lifts the right side
        {{90, 90, 0}, {0, 0, 1}, {0, -1, 0}},  // x before y: still looking down
        {{90, 0, 90}, {1, 0, 0}, {0, 0, 1}},   // z before x: right side turned up, then forward
        {{0, 90, 90}, {1, 0, 0}, {0, 1, 0}},   // z before y: right side up, y turn leaves it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.euler.x << ", " << c.euler.y << ", " << c.euler.z);
        ExpectNear(Quat::FromEuler(c.euler).Rotate(c.vector), c.expected);
    }
}

TEST(TransformTest, EulerRoundTripsIntoZeroTo360) {
    struct Case {
        Vec3 in, out;
    };
    // The pitches all lie within 90 degrees of level, counted modulo 360, so the same three angles
    // come back, each brought into range: -30 as 330, 400 as 40.
    const std::vector<Case> cases = {
        {{0, 0, 0}, {0, 0, 0}},
        {{10, 20, 30}, {10, 20, 30}},
        {{-30, -45, -60}, {330, 315, 300}},
        {{45, 400, 720}, {45, 40, 0}},
        {{89, 179, 359}, {89, 179, 359}},
        {{271, 1, 181}, {271, 1, 181}},
        {{359.5f, 0.25f, 90}, {359.5f, 0.25f, 90}},
        {{0, 0, -0.001f}, {0, 0, 359.999f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.in.x << ", " << c.in.y << ", " << c.in.z);
        Vec3 out = Quat::FromEuler(c.in).ToEuler();
        ExpectNear(out, c.out, 2e-3f);
        for (float angle : {out.x, out.y, out.z}) {
            EXPECT_GE(angle, 0.0f);
            // 360 itself is excluded: a tiny negative angle must not be rounded up to it.
            EXPECT_LT(angle, 360.0f);
        }
    }
}

TEST(TransformTest, EulerOfAnyRotationRebuildsTheSameRotation) {
    // Straight up or down, past the vertical, and just short of it on both sides.
    for (Vec3 euler : {Vec3{90, 30, 40}, Vec3{-90, 30, 40}, Vec3{270, 200, 10}, Vec3{180, 0, 0},
                       Vec3{135, 60, 300}, Vec3{89.9995f, 10, 20}, Vec3{90.01f, 10, 20},
                       Vec3{-89.99f, 250, 70}}) {
        SCOPED_TRACE(::testing::Message() << euler.x << ", " << euler.y << ", " << euler.z);
        Quat q = Quat::FromEuler(euler);
        Vec3 out = q.ToEuler();
        // The angles may differ from those put in, so the rotations are compared. (135, 60, 300),
        // for one, is the same turn as (45, 240, 120).
        ExpectSameRotation(Quat::FromEuler(out), q);
        EXPECT_TRUE(out.x <= 90.0f || out.x >= 270.0f) << out.x;
    }
    // At the vertical itself the turn about y carries it all.
    EXPECT_FLOAT_EQ(Quat::FromEuler({90, 30, 40}).ToEuler().z, 0.0f);
    // Looking straight down, y and z turn about the same line in opposite senses: 30 - 40 = -10,
    // read as 350.
    EXPECT_NEAR(Quat::FromEuler({90, 30, 40}).ToEuler().y, 350.0f, 1e-3f);
    // Looking straight up they add: 30 + 40.
    EXPECT_NEAR(Quat::FromEuler({-90, 30, 40}).ToEuler().y, 70.0f, 1e-3f);
}

// World values are kept between reads; whatever moves above a transform, a read afterwards
// gives what a chain read for the first time gives.
TEST_F(ParentFixture, WorldValuesFollowWhatMovedAboveAfterTheyWereRead) {
    Transform grandchild;
    grandchild.SetParent(&child, false);
    grandchild.LocalPosition({1, 2, 3});
    grandchild.LocalEuler({10, 20, 30});
    struct Case {
        const char* what;
        std::function<void()> move;
    };
    // The moves build on each other and must stay in this order; the last one needs the child that
    // the one before it took out.
    const std::vector<Case> cases = {
        {"parent moved",
         [&] {
             parent.LocalPosition({-4, 1, 7});
         }},
        {"parent turned",
         [&] {
             parent.LocalEuler({0, 30, 15});
         }},
        {"child stretched",
         [&] {
             child.LocalScale({1, 3, 0.5f});
         }},
        {"child placed by world position",
         [&] {
             child.Position({2, 2, 2});
         }},
        {"child turned by world rotation",
         [&] {
             child.Euler({45, 0, 0});
         }},
        {"child taken out of the parent", [&] { child.SetParent(nullptr, false); }},
        {"child put back, keeping its pose", [&] { child.SetParent(&parent, true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        (void)grandchild.Position();  // read, and so kept, before the move
        c.move();
        // New on each round and not read before the comparison, so they cannot hold an outdated
        // world value.
        Transform freshParent, freshChild, freshGrandchild;
        const std::pair<Transform*, const Transform*> copies[] = {
            {&freshParent, &parent}, {&freshChild, &child}, {&freshGrandchild, &grandchild}};
        for (auto [fresh, original] : copies) {
            fresh->LocalPosition(original->LocalPosition());
            // Copied as a quaternion, since going through Euler angles would add rounding.
            fresh->LocalRotation(original->LocalRotation());
            fresh->LocalScale(original->LocalScale());
        }
        // After the child is taken out, its copy has to stay without a parent too.
        if (child.Parent() != nullptr) {
            freshChild.SetParent(&freshParent, false);
        }
        // False, because the copied local values must stand; keeping the world pose would
        // recompute them.
        freshGrandchild.SetParent(&freshChild, false);
        EXPECT_EQ(grandchild.Position(), freshGrandchild.Position());
        EXPECT_EQ(grandchild.WorldScale(), freshGrandchild.WorldScale());
        ExpectSameRotation(grandchild.Rotation(), freshGrandchild.Rotation());
        // Going out through the new chain and back through the old one also checks the old chain's
        // world-to-local direction.
        ExpectNear(grandchild.ToLocal(freshGrandchild.ToWorld({5, 6, 7})), {5, 6, 7});
    }
}

}  // namespace
