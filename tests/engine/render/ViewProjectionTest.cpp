/*
 * Checks the camera's path from a world point to a pixel: toView turns it into the eye's space,
 * clip cuts polygons to what can be seen, and toScreen maps the result to a 1280 by 720 picture.
 * Expected positions come from plain trigonometry, with +z ahead, +y up and screen y growing
 * downwards. The final test covers mayShow, the quick check on whole spheres.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "engine/render/ViewProjection.h"

namespace ts {
namespace {

constexpr float kW = 1280, kH = 720;

ViewProjection view(Vec3 eye = {}, Vec3 euler = {}, float fov = 60) {
    return {eye, Quat::fromEuler(euler), fov, kW, kH};
}

// No clipping happens on this path, so callers pass points that lie ahead of the eye.
Vec2 project(const ViewProjection& v, Vec3 world) {
    return v.toScreen(v.toView(world));
}

struct Ahead {
    const char* what;
    Vec3 eye, euler, direction;
};

TEST(RenderViewProjection, APointStraightAheadLandsInTheCentre) {
    // Each direction is where +z ends up after the turn: 90 degrees about y gives +x, and 15
    // degrees about x is 0.2618 radians downwards.
    const Ahead cases[] = {
        {"unturned", {0, 0, 0}, {0, 0, 0}, {0, 0, 1}},
        {"turned right", {5, 1, -3}, {0, 90, 0}, {1, 0, 0}},
        {"looking down", {0, 2, 0}, {15, 0, 0}, {0, -std::sin(0.2618f), std::cos(0.2618f)}},
        {"rolled", {0, 0, 0}, {0, 0, 30}, {0, 0, 1}},
        {"all three", {1, 2, 3}, {10, 200, 5}, Quat::fromEuler({10, 200, 5}).rotate({0, 0, 1})},
    };
    for (const Ahead& c : cases) {
        const ViewProjection v = view(c.eye, c.euler);
        const Vec2 p = project(v, c.eye + c.direction * 25);
        EXPECT_NEAR(p.x, kW / 2, 0.05) << c.what;
        EXPECT_NEAR(p.y, kH / 2, 0.05) << c.what;
    }
}

TEST(RenderViewProjection, UpIsUpAndRightIsRightOnTheScreen) {
    const ViewProjection v = view();
    EXPECT_LT(project(v, {0, 1, 10}).y, kH / 2);
    EXPECT_GT(project(v, {1, 0, 10}).x, kW / 2);
    // Half the vertical field of view up reaches the top edge.
    EXPECT_NEAR(project(v, {0, 10 * std::tan(std::numbers::pi_v<float> / 6), 10}).y, 0, 0.05);
}

TEST(RenderViewProjection, AWiderFieldOfViewShowsThingsSmaller) {
    // Starting from the largest float lets the first angle pass. The offset then shrinks from
    // about 62 pixels at 60 degrees to about 39 at 85.
    float last = std::numeric_limits<float>::max();
    for (float fov : {50.f, 60.f, 70.f, 85.f}) {
        const float offset = project(view({}, {}, fov), {1, 1, 10}).x - kW / 2;
        EXPECT_GT(offset, 0) << fov;
        EXPECT_LT(offset, last) << fov;
        last = offset;
    }
}

TEST(RenderViewProjection, AnUnusableFieldOfViewCountsAsTheDefault) {
    const Vec2 expected = project(view({}, {}, ViewProjection::kDefaultFieldOfView), {1, 1, 10});
    // NaN is listed because it fails every ordered comparison, so a check such as fov <= 0 alone
    // would let it through.
    for (float fov : {0.f, -20.f, 180.f, std::numeric_limits<float>::quiet_NaN()}) {
        const Vec2 p = project(view({}, {}, fov), {1, 1, 10});
        EXPECT_FLOAT_EQ(p.x, expected.x) << fov;
        EXPECT_FLOAT_EQ(p.y, expected.y) << fov;
    }
}

TEST(RenderViewProjection, RollTurnsThePictureAboutItsCentre) {
    const Vec2 level = project(view(), {0, 1, 10});
    const float radius = kH / 2 - level.y;
    for (float roll : {3.f, -3.f, 30.f, 90.f}) {
        const Vec2 p = project(view({}, {0, 0, roll}), {0, 1, 10});
        // dy is flipped to point up, so atan2(dx, dy) measures clockwise from straight up. A roll
        // of 90 puts the point right of the centre, with dy = 0, and the angle reads 90.
        const float dx = p.x - kW / 2, dy = kH / 2 - p.y;
        EXPECT_NEAR(std::hypot(dx, dy), radius, 0.01) << roll;
        // Rolling the camera one way turns the world the other way round the view.
        EXPECT_NEAR(std::atan2(dx, dy) * 180 / std::numbers::pi_v<float>, roll, 0.01) << roll;
    }
}

TEST(RenderViewProjection, ClippingKeepsWhatIsInViewAndCutsAtTheNearPlane) {
    const ViewProjection v = view();
    std::vector<ViewProjection::Vertex> poly, scratch;
    // A floor tile one unit below the eye, two wide, running from zNear to zFar. It refills poly
    // each time because clip replaces the contents.
    auto square = [&](float zNear, float zFar) {
        poly = {
            {{-1, -1, zNear}, {}}, {{1, -1, zNear}, {}}, {{1, -1, zFar}, {}}, {{-1, -1, zFar}, {}}};
    };
    square(5, 10);
    v.clip(poly, scratch);
    EXPECT_EQ(poly.size(), 4u) << "wholly in view";

    square(-10, -5);
    v.clip(poly, scratch);
    EXPECT_TRUE(poly.empty()) << "wholly behind the eye";

    square(-5, 10);
    v.clip(poly, scratch);
    ASSERT_GE(poly.size(), 3u) << "across the eye";
    for (const auto& p : poly) EXPECT_GE(p.p.z, ViewProjection::kNear - 1e-4f);
}

TEST(RenderViewProjection, ClippingBlendsCornerColours) {
    const ViewProjection v = view();
    std::vector<ViewProjection::Vertex> poly{
        {{0, 0, -1}, {0, 0, 0, 1}}, {{0, 1, 3}, {1, 1, 1, 1}}, {{0.5f, 0, 3}, {1, 1, 1, 1}}},
        scratch;
    v.clip(poly, scratch);
    ASSERT_FALSE(poly.empty());
    for (const auto& p : poly) {
        // Linear in z along each edge from the black corner at z = -1 to the white ones at 3.
        if (p.c.r < 1) {
            // The edges span 4 units of z, so a corner cut at z = 1 must be mid-grey: (1 + 1) / 4
            // = 0.5.
            EXPECT_NEAR(p.c.r, (p.p.z + 1) / 4, 1e-3);
        }
    }
}

TEST(RenderViewProjection, SpheresOutOfViewAreRecognised) {
    const ViewProjection v = view();
    EXPECT_TRUE(v.mayShow({0, 0, 10}, 1));
    EXPECT_FALSE(v.mayShow({0, 0, -10}, 1)) << "behind";
    EXPECT_TRUE(v.mayShow({0, 0, -0.5f}, 1)) << "round the eye";
    EXPECT_FALSE(v.mayShow({100, 0, 10}, 1)) << "far to the side";
    // At z = 10 the view reaches about 10.3 sideways, so the centre is outside, but the slanted
    // side plane is only about 2.6 away, less than the radius of 5.
    EXPECT_TRUE(v.mayShow({14, 0, 10}, 5)) << "reaching into view from the side";
    EXPECT_FALSE(v.mayShow({0, 0, ViewProjection::kFar + 10}, 1)) << "beyond the far plane";
}

}  // namespace
}  // namespace ts
