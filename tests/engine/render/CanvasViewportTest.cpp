#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/CanvasViewport.h"

namespace ts {
namespace {

TEST(RenderCanvasViewport, TheCanvasTakesTheWindowsShapeAtTheReferenceScale) {
    struct Case {
        int w, h;
        float scale;
        // The canvas the window shows: wider than the reference for a wide window, taller for
        // a tall one, never smaller on either axis.
        float areaWidth, areaHeight;
    };
    const Case cases[] = {
        {1280, 720, 1, 1280, 720},    {2560, 1440, 2, 1280, 720},
        {640, 360, 0.5f, 1280, 720},  {1280, 1024, 1, 1280, 1024},    // taller: a tablet
        {1024, 768, 0.8f, 1280, 960}, {2340, 1080, 1.5f, 1560, 720},  // wider: a phone
        {1920, 720, 1, 1920, 720},
    };
    for (const Case& c : cases) {
        const CanvasViewport v(c.w, c.h);
        EXPECT_FLOAT_EQ(v.scale(), c.scale) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(v.area().width, c.areaWidth) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(v.area().height, c.areaHeight) << c.w << "x" << c.h;
        // The canvas's corners are the window's corners.
        const Vec2 ll = v.toWindow(Vec2{0, 0}), ur = v.toWindow(Vec2{c.areaWidth, c.areaHeight});
        EXPECT_NEAR(ll.x, 0, 1e-3) << c.w << "x" << c.h;
        EXPECT_NEAR(ll.y, c.h, 1e-3) << c.w << "x" << c.h;
        EXPECT_NEAR(ur.x, c.w, 1e-3) << c.w << "x" << c.h;
        EXPECT_NEAR(ur.y, 0, 1e-3) << c.w << "x" << c.h;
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
