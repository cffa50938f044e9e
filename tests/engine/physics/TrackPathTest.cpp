/*
 * Checks the route geometry of TrackPath: point, heading, projection and curvature as functions of
 * distance travelled, on straight lines, on a sampled bend and on input that makes no route.
 * Routes lie flat, so heights given to the factories are dropped, and toWorld adds one back.
 * Headings are in degrees from +z towards +x. The bend is walked in small steps and neighbouring
 * answers are compared, which catches kinks that spot checks would miss.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/physics/TrackPath.h"

namespace ts {
namespace {

constexpr float kNan = std::numeric_limits<float>::quiet_NaN();

void expectNear(Vec3 a, Vec3 b, float eps, const char* what) {
    EXPECT_NEAR(a.x, b.x, eps) << what;
    EXPECT_NEAR(a.y, b.y, eps) << what;
    EXPECT_NEAR(a.z, b.z, eps) << what;
}

TEST(TrackPath, StraightRoutesMeasureFromTheirStartAndGoOnPastTheEnds) {
    const struct {
        const char* what;
        TrackPath path;
        float distance;
        Vec3 point;
        float heading;
    } cases[] = {
        {"default, along +z", TrackPath(), 12, {0, 0, 12}, 0},
        {"default, behind the start", TrackPath(), -3, {0, 0, -3}, 0},
        {"along +x from (5, _, 2)", TrackPath::straight({5, 9, 2}, {1, 4, 0}), 7, {12, 0, 2}, 90},
        {"along -z", TrackPath::straight({}, {0, 0, -2}), 4, {0, 0, -4}, 180},
        {"no direction falls back to +z",
         TrackPath::straight({1, 0, 1}, {0, 3, 0}),
         2,
         {1, 0, 3},
         0},
        {"a point not a number", TrackPath::straight({kNan, 0, 0}, {0, 0, 1}), 1, {0, 0, 1}, 0},
    };
    for (const auto& c : cases) {
        expectNear(c.path.point(c.distance), c.point, 1e-4f, c.what);
        EXPECT_NEAR(c.path.headingDegrees(c.distance), c.heading, 1e-3f) << c.what;
        // The point is lifted by 5 before projecting, so project must ignore height. For the +x
        // row, (12, 5, 2) still gives distance 7 from the start at x = 5.
        EXPECT_NEAR(c.path.project(c.point + Vec3{0, 5, 0}), c.distance, 1e-3f) << c.what;
        EXPECT_EQ(c.path.curvature(c.distance), 0.f) << c.what;
        expectNear(c.path.toWorld(c.distance, 2.5f), c.point + Vec3{0, 2.5f, 0}, 1e-4f, c.what);
    }
}

// A quarter turn to the right: 20 m north (+z), then round to the east (+x).
TrackPath quarterTurn() {
    std::vector<Vec3> pts;
    pts.push_back({0, 0, 0});
    for (int i = 0; i <= 9; ++i) {
        const float a = static_cast<float>(i) / 9.f * 3.14159265f / 2;
        // The arc is centred on x = 20, z = 20: i = 0 gives (0, 7, 20) and i = 9 gives (20, 7,
        // 40), where the straights join. The height of 7 must vanish from the path.
        pts.push_back({20 - 20 * std::cos(a), 7, 20 + 20 * std::sin(a)});
    }
    pts.push_back({40, 0, 40});
    return TrackPath::through(pts);
}

TEST(TrackPath, ACurvedRouteTurnsItsHeadingSmoothlyAndProjectsBackOntoItself) {
    const TrackPath path = quarterTurn();
    // 20 m straight, a quarter circle of radius 20 (31.4 m), 20 m straight.
    EXPECT_NEAR(path.length(), 20 + 31.4f + 20, 0.5f);
    EXPECT_NEAR(path.headingDegrees(5), 0, 0.5f);
    EXPECT_NEAR(path.headingDegrees(path.length() - 5), 90, 0.5f);
    float last = path.headingDegrees(0);
    for (float d = 0.25f; d < path.length(); d += 0.25f) {
        const float h = path.headingDegrees(d);
        EXPECT_GE(h, last - 1e-3f) << "turns one way only, at " << d;
        // At radius 20 a step of 0.25 m turns about 0.72 degrees, so the limit of 2 leaves some
        // room, while an unsmoothed corner of 10 degrees between two samples would fail.
        EXPECT_LT(h - last, 2.f) << "no jumps in the heading, at " << d;
        last = h;
        const Vec3 p = path.point(d);
        EXPECT_EQ(p.y, 0.f);
        EXPECT_NEAR(path.project(p), d, 0.05f) << d;
        const Vec3 ahead = path.point(d + 0.1f) - path.point(d - 0.1f);
        EXPECT_NEAR(ahead.normalized().dot(path.tangent(d)), 1.f, 2e-3f) << d;
    }
    // Turning from +z towards +x is a positive turn rate, near 1/20 per metre in the bend.
    EXPECT_NEAR(path.curvature(35), 1.f / 20, 0.01f);
    EXPECT_NEAR(path.curvature(8), 0, 1e-3f);
    // Past the end it goes on east.
    expectNear(path.point(path.length() + 10), {50, 0, 40}, 0.05f, "past the end");
}

TEST(TrackPath, PointsThatDoNotMakeARouteGiveAStraightOne) {
    const struct {
        const char* what;
        std::vector<Vec3> points;
        Vec3 start;
    } cases[] = {
        {"none", {}, {0, 0, 0}},
        {"one", {{3, 1, 4}}, {3, 0, 4}},
        {"one, repeated", {{3, 1, 4}, {3.001f, 5, 4}}, {3, 0, 4}},
        {"not numbers", {{kNan, 0, 0}, {0, 0, kNan}}, {0, 0, 0}},
    };
    // The second point of the repeated row is only 1 mm away on the ground, and its different
    // height does not count as distance.
    for (const auto& c : cases) {
        const TrackPath p = TrackPath::through(c.points);
        expectNear(p.point(0), c.start, 1e-3f, c.what);
        expectNear(p.point(10), c.start + Vec3{0, 0, 10}, 1e-3f, c.what);
    }
}

}  // namespace
}  // namespace ts
