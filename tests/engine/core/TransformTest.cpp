/*
 * Checks rotation and transform arithmetic against poses worked out by hand, within small
 * tolerances. The first tests use bare Quat values: they build them from Euler angles in degrees,
 * turn vectors with them and read the angles back. The later ones build objects in an engine and
 * check that world and local poses agree as parents and children are moved. The expected values
 * rest on x as right, y as up and z as forward.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

namespace ts {
namespace {

::testing::AssertionResult near(Vec3 a, Vec3 b, float tolerance = 1e-4f) {
    // The tolerance holds for each component, not for the distance. A NaN fails its comparison, so
    // it reports a failure and cannot slip through.
    if (std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance &&
        std::abs(a.z - b.z) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs ("
                                         << b.x << ", " << b.y << ", " << b.z << ")";
}

// The same rotation: both turn the three axes onto the same directions.
::testing::AssertionResult sameRotation(Quat a, Quat b, float tolerance = 1e-4f) {
    // Comparing turned axes instead of components lets q and -q pass as equal, since both turn
    // vectors alike.
    for (Vec3 axis : {Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}}) {
        auto r = near(a.rotate(axis), b.rotate(axis), tolerance);
        if (!r) return r;
    }
    return ::testing::AssertionSuccess();
}

float angleDistance(float a, float b) {
    // Measured round the circle: 359.995 against 0 gives d = 359.995, and the shorter way is
    // 0.005, so a result just under 360 still matches 0.
    float d = std::fmod(std::abs(a - b), 360.f);
    return std::min(d, 360.f - d);
}

TEST(Quat, EulerAnglesApplyZThenXThenY) {
    struct Case {
        Vec3 euler;
        Vec3 in, out;
    };
    // The two-angle cases tell the order apart. With {90, 0, 90}, roll takes right to up and pitch
    // takes up to forward; pitch first would leave right alone and end at up.
    const Case cases[] = {
        {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},   // yaw turns forward to the right
        {{90, 0, 0}, {0, 0, 1}, {0, -1, 0}},  // positive pitch turns forward down
        {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},   // roll turns right to up
        {{90, 0, 90}, {1, 0, 0}, {0, 0, 1}},  // roll first, then pitch: right ends forward
        {{0, 90, 90}, {1, 0, 0}, {0, 1, 0}},  // roll to up, which yaw leaves alone
        {{90, 90, 0}, {0, 1, 0}, {1, 0, 0}},  // pitch up to forward, then yaw to the right
    };
    for (const auto& c : cases)
        EXPECT_TRUE(near(Quat::fromEuler(c.euler).rotate(c.in), c.out))
            << "euler (" << c.euler.x << ", " << c.euler.y << ", " << c.euler.z << ")";
}

TEST(Quat, EulerAnglesReadBackInZeroTo360) {
    struct Case {
        Vec3 in, expected;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{10, 20, 30}, {10, 20, 30}},
        {{-10, -20, -30}, {350, 340, 330}},
        {{0, 360, 0}, {0, 0, 0}},
        {{0, 725, 0}, {0, 5, 0}},
        {{45, 180, 270}, {45, 180, 270}},
        {{80, 359.5f, 0.5f}, {80, 359.5f, 0.5f}},
        {{-89, 10, 10}, {271, 10, 10}},
        {{89.9f, 30, 60}, {89.9f, 30, 60}},
        {{120, 0, 0}, {60, 180, 180}},  // pitch past the vertical reads as its twin
    };
    for (const auto& c : cases) {
        const Vec3 e = Quat::fromEuler(c.in).euler();
        const char* what = "";
        // The range needs its own check, because angleDistance would accept 360 or -10 as readily
        // as 0 or 350.
        for (float v : {e.x, e.y, e.z}) {
            EXPECT_GE(v, 0.f);
            EXPECT_LT(v, 360.f);
        }
        EXPECT_LT(angleDistance(e.x, c.expected.x), 0.01f) << what << e.x << " for " << c.in.x;
        EXPECT_LT(angleDistance(e.y, c.expected.y), 0.01f) << e.y << " for " << c.in.y;
        EXPECT_LT(angleDistance(e.z, c.expected.z), 0.01f) << e.z << " for " << c.in.z;
    }
}

TEST(Quat, EulerRoundTripKeepsTheRotationEverywhere) {
    // Including pitch at and near the vertical, where yaw and roll share one axis.
    for (float x : {-90.f, -89.99f, -60.f, 0.f, 33.f, 89.95f, 90.f, 135.f, 270.f})
        for (float y : {0.f, 45.f, 170.f, 300.f})
            for (float z : {0.f, 15.f, 200.f}) {
                const Quat q = Quat::fromEuler({x, y, z});
                const Vec3 e = q.euler();
                for (float v : {e.x, e.y, e.z}) {
                    ASSERT_GE(v, 0.f);
                    ASSERT_LT(v, 360.f);
                }
                // Compares rotations, not angles: with pitch at the vertical, many yaw and roll
                // pairs give one rotation, so the angles read back may differ from x, y and z.
                EXPECT_TRUE(sameRotation(Quat::fromEuler(e), q, 2e-4f))
                    << x << ", " << y << ", " << z;
            }
}

TEST(Quat, NormalisingKeepsDirectionAndFallsBackToIdentity) {
    // The order is w, x, y, z. The length is the root of 8, so w and y become 0.7071, the
    // half-angle cosine and sine of a 90 degree turn about y.
    const Quat q = Quat{2, 0, 2, 0}.normalized();
    EXPECT_NEAR(q.w * q.w + q.y * q.y, 1, 1e-6);
    EXPECT_TRUE(sameRotation(q, Quat::angleAxis(90, {0, 1, 0})));
    EXPECT_EQ((Quat{0, 0, 0, 0}.normalized()), Quat{});
}

class TransformTest : public ::testing::Test {
  protected:
    Engine engine;
};

TEST_F(TransformTest, ChildPoseFollowsItsParents) {
    auto& parent = engine.createObject("Bike");
    parent.transform().setPosition({10, 0, 0});
    parent.transform().setEulerAngles({0, 90, 0});
    auto& child = engine.createObject("Wheel", &parent);
    child.transform().setLocalPosition({0, 0, 1});
    auto& grandchild = engine.createObject("Valve", &child);
    grandchild.transform().setLocalPosition({0, 1, 0});
    grandchild.transform().setLocalEulerAngles({0, 0, 90});

    EXPECT_TRUE(near(child.transform().position(), {11, 0, 0}));
    EXPECT_TRUE(near(grandchild.transform().position(), {11, 1, 0}));
    EXPECT_TRUE(near(grandchild.transform().eulerAngles(), {0, 90, 90}, 1e-3f));
    EXPECT_TRUE(near(child.transform().forward(), {1, 0, 0}));
    EXPECT_TRUE(near(child.transform().right(), {0, 0, -1}));
    EXPECT_TRUE(near(child.transform().up(), {0, 1, 0}));

    // A world position is stored relative to the parent. The offset from (10, 0, 0) is (0, 0, -2),
    // and the parent's yaw of 90 points its right axis to -z, hence local (2, 0, 0).
    child.transform().setPosition({10, 0, -2});
    EXPECT_TRUE(near(child.transform().localPosition(), {2, 0, 0}));
    EXPECT_TRUE(near(grandchild.transform().position(), {10, 1, -2}));
    // To face along the world axes under a parent yawed by 90, the child needs a local yaw of -90,
    // which reads back as 270.
    child.transform().setRotation(Quat{});
    EXPECT_TRUE(near(child.transform().localEulerAngles(), {0, 270, 0}, 1e-3f));
    EXPECT_TRUE(near(child.transform().eulerAngles(), {0, 0, 0}, 1e-3f));

    parent.transform().setPosition({0, 5, 0});
    EXPECT_TRUE(near(child.transform().position(), {0, 5, -2})) << "moves with its parent";
}

TEST_F(TransformTest, RotateLocalTurnsAboutTheObjectsOwnAxes) {
    auto& o = engine.createObject("Bike");
    o.transform().setEulerAngles({0, 90, 0});
    o.transform().rotateLocal({90, 0, 0});  // about its own right axis, which points to -z
    EXPECT_TRUE(near(o.transform().forward(), {0, -1, 0}));
    EXPECT_TRUE(near(o.transform().right(), {0, 0, -1}));
    // Length 3 is scaled to 1, leaving w = 0 and y = 1, a half turn about y.
    o.transform().setLocalRotation(Quat{0, 0, 3, 0});
    EXPECT_TRUE(sameRotation(o.transform().localRotation(), Quat::fromEuler({0, 180, 0})))
        << "stored normalised";
}

}  // namespace
}  // namespace ts
