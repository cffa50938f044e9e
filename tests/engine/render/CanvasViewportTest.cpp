#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/CanvasViewport.h"

namespace ts {
namespace {

TEST(RenderCanvasViewport, LetterboxesTheReferenceCanvasIntoTheWindow) {
    struct Case {
        int w, h;
        float scale;
        // Window position of the canvas's lower-left and upper-right corners.
        Vec2 lowerLeft, upperRight;
    };
    const Case cases[] = {
        {1280, 720, 1, {0, 720}, {1280, 0}},
        {2560, 1440, 2, {0, 1440}, {2560, 0}},
        {640, 360, 0.5f, {0, 360}, {640, 0}},
        {1280, 1024, 1, {0, 872}, {1280, 152}},  // bars above and below
        {1920, 720, 1, {320, 720}, {1600, 0}},   // bars at the sides
    };
    for (const Case& c : cases) {
        const CanvasViewport v(c.w, c.h);
        EXPECT_FLOAT_EQ(v.scale(), c.scale) << c.w << "x" << c.h;
        const Vec2 ll = v.toWindow(Vec2{0, 0}), ur = v.toWindow(Vec2{1280, 720});
        EXPECT_FLOAT_EQ(ll.x, c.lowerLeft.x) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(ll.y, c.lowerLeft.y) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(ur.x, c.upperRight.x) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(ur.y, c.upperRight.y) << c.w << "x" << c.h;
    }
}

TEST(RenderCanvasViewport, RectanglesTurnOverAndPointsMapBack) {
    const CanvasViewport v(1920, 1080);
    const Rect w = v.toWindow(Rect{100, 50, 200, 80});
    EXPECT_FLOAT_EQ(w.x, 150);
    EXPECT_FLOAT_EQ(w.y, 1080 - 130 * 1.5f);
    EXPECT_FLOAT_EQ(w.width, 300);
    EXPECT_FLOAT_EQ(w.height, 120);
    for (Vec2 p : {Vec2{0, 0}, Vec2{640, 360}, Vec2{1280, 720}, Vec2{-10, 800}}) {
        const Vec2 back = v.toCanvas(v.toWindow(p));
        EXPECT_NEAR(back.x, p.x, 1e-3);
        EXPECT_NEAR(back.y, p.y, 1e-3);
    }
    const Vec2 degenerate = CanvasViewport(0, 0).toCanvas({0, 0});
    EXPECT_TRUE(std::isfinite(degenerate.x) && std::isfinite(degenerate.y));
}

}  // namespace
}  // namespace ts
