#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/render/SoftwareRaster.h"
#include "engine/render/TriangleBatch.h"

namespace ts {
namespace {

constexpr int kRasterW = 64, kRasterH = 48;
constexpr SDL_Color kRasterClear{10, 20, 30, 255};

// A 32-bit picture that can be painted in software or drawn by SDL's own rasteriser.
class RasterPicture {
  public:
    RasterPicture(int w, int h)
        : surface_(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)) {}
    ~RasterPicture() { SDL_FreeSurface(surface_); }
    RasterPicture(const RasterPicture&) = delete;
    RasterPicture& operator=(const RasterPicture&) = delete;

    SoftwareRaster::Target target() const {
        return {static_cast<Uint32*>(surface_->pixels), surface_->pitch, surface_->w, surface_->h};
    }
    // The painter's algorithm through SDL: the picture the software painting is held to.
    void drawBySdl(const TriangleBatch& shapes) {
        SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface_);
        SDL_SetRenderDrawColor(r, kRasterClear.r, kRasterClear.g, kRasterClear.b, 255);
        SDL_RenderClear(r);
        shapes.draw(*r);
        SDL_RenderPresent(r);
        SDL_DestroyRenderer(r);
    }
    SDL_Color at(int x, int y) const {
        const Uint32 p = static_cast<const Uint32*>(surface_->pixels)[y * surface_->pitch / 4 + x];
        return {Uint8(p >> 16), Uint8(p >> 8), Uint8(p), Uint8(p >> 24)};
    }
    // The largest difference of a channel between the two pictures.
    int largestDifference(const RasterPicture& o) const {
        int most = 0;
        for (int y = 0; y < surface_->h; ++y)
            for (int x = 0; x < surface_->w; ++x) {
                const SDL_Color a = at(x, y), b = o.at(x, y);
                most =
                    std::max({most, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            }
        return most;
    }

  private:
    SDL_Surface* surface_;
};

std::array<Vec2, 4> rectOf(float x0, float y0, float x1, float y1) {
    return {{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}};
}

void expectPixel(SDL_Color got, SDL_Color want, int slack = 0) {
    EXPECT_NEAR(got.r, want.r, slack);
    EXPECT_NEAR(got.g, want.g, slack);
    EXPECT_NEAR(got.b, want.b, slack);
}

// Solid and see-through squares overlapping in every order, added out of their depth order:
// on whole pixels the software painting is the painter's picture, blends rounded alike.
TEST(RenderSoftwareRaster, PaintsWhatThePaintersAlgorithmDraws) {
    TriangleBatch shapes;
    shapes.addPolygon(rectOf(20, 10, 50, 40), SDL_Color{0, 200, 0, 255}, 2, 1);     // near, solid
    shapes.addPolygon(rectOf(4, 4, 40, 30), SDL_Color{200, 0, 0, 255}, 10, 2);      // far, solid
    shapes.addPolygon(rectOf(10, 20, 60, 44), SDL_Color{0, 0, 255, 128}, 5, 3);     // between
    shapes.addPolygon(rectOf(30, 2, 62, 26), SDL_Color{255, 255, 0, 90}, 1, 4);     // nearest
    shapes.addPolygon(rectOf(0, 0, 16, 46), SDL_Color{255, 0, 255, 100}, 30, 5);    // behind all
    shapes.addPolygon(rectOf(24, 30, 34, 46), SDL_Color{255, 255, 255, 60}, 3, 6);  // over blue
    shapes.sort();
    SoftwareRaster raster;
    RasterPicture painted(kRasterW, kRasterH), drawn(kRasterW, kRasterH);
    raster.paint(painted.target(), kRasterClear, {}, TriangleBatch{}, shapes);
    drawn.drawBySdl(shapes);
    EXPECT_LE(painted.largestDifference(drawn), 2);
    expectPixel(painted.at(22, 15), {0, 200, 0, 255});  // the near one over the far one
    SCOPED_TRACE("what lies behind a solid never shows");
    expectPixel(painted.at(8, 8), {200, 0, 0, 255});
    auto over = [](int top, int under, int alpha) {
        return (top * alpha + under * (255 - alpha)) / 255;
    };
    expectPixel(
        painted.at(1, 1),
        SDL_Color{Uint8(over(255, kRasterClear.r, 100)), Uint8(over(0, kRasterClear.g, 100)),
                  Uint8(over(255, kRasterClear.b, 100)), 255},
        1);
}

// The faces of one shape meet along shared edges: a see-through square cut into a fan of
// triangles is blended once everywhere inside, with no seam twice as dark and no hole.
TEST(RenderSoftwareRaster, PolygonsSharingAnEdgeCoverEachPixelOnce) {
    const Vec2 c{31.3f, 23.7f};
    TriangleBatch shapes;
    constexpr int kSides = 9;
    for (int i = 0; i < kSides; ++i) {
        auto at = [&](int k) {
            const float a = 2 * 3.14159265f * float(k) / kSides + 0.1f;
            return Vec2{c.x + 20 * std::cos(a), c.y + 20 * std::sin(a)};
        };
        const std::array<Vec2, 3> wedge{{c, at(i), at(i + 1)}};
        shapes.addPolygon(wedge, SDL_Color{255, 255, 255, 128}, 1, 1);
    }
    shapes.sort();
    SoftwareRaster raster;
    RasterPicture painted(kRasterW, kRasterH);
    raster.paint(painted.target(), kRasterClear, {}, TriangleBatch{}, shapes);
    const SDL_Color once = painted.at(int(c.x), int(c.y));
    EXPECT_NEAR(once.r, (255 * 128 + 10 * 127) / 255, 1);
    for (int y = 8; y < 40; ++y)
        for (int x = 16; x < 48; ++x)
            if (std::hypot(float(x) + 0.5f - c.x, float(y) + 0.5f - c.y) < 15) {
                SCOPED_TRACE(testing::Message() << x << "," << y);
                expectPixel(painted.at(x, y), once);
            }
}

// Sky rows and the clear colour fill what no shape covers; a shaded polygon of the sky runs
// smoothly from one colour to the other; pixels a shape took in an earlier frame are free again.
TEST(RenderSoftwareRaster, TheSkyFillsWhatNoShapeCoversFrameAfterFrame) {
    SoftwareRaster raster;
    RasterPicture painted(kRasterW, kRasterH);
    TriangleBatch wall;
    wall.addPolygon(rectOf(-5, -5, 70, 60), SDL_Color{90, 90, 90, 255}, 1, 1);
    wall.sort();
    raster.paint(painted.target(), kRasterClear, {}, TriangleBatch{}, wall);
    expectPixel(painted.at(0, 0), {90, 90, 90, 255});

    TriangleBatch sky, shapes;
    const std::array<Vec2, 4> band = rectOf(0, 30, 64, 40);
    const std::array<SDL_Color, 4> fade{
        {{0, 0, 0, 255}, {255, 0, 0, 255}, {255, 0, 0, 255}, {0, 0, 0, 255}}};
    sky.addPolygon(band, fade, 0, 0);
    sky.sort();
    shapes.addPolygon(rectOf(40, 0, 50, 48), SDL_Color{0, 99, 0, 255}, 5, 1);
    shapes.sort();
    const SoftwareRaster::SkyRow rows[] = {{0, 10, {1, 2, 3, 255}}, {10, 20, {4, 5, 6, 255}}};
    raster.paint(painted.target(), kRasterClear, rows, sky, shapes);
    expectPixel(painted.at(3, 5), rows[0].color);
    expectPixel(painted.at(3, 15), rows[1].color);
    expectPixel(painted.at(3, 25), kRasterClear);
    expectPixel(painted.at(45, 5), {0, 99, 0, 255});
    SCOPED_TRACE("the sky lies behind every shape");
    expectPixel(painted.at(45, 35), {0, 99, 0, 255});
    int before = -1;
    for (int x = 0; x < 40; ++x) {
        const SDL_Color p = painted.at(x, 35);
        EXPECT_GT(p.r, before) << x;
        before = p.r;
    }
    EXPECT_LT(painted.at(0, 35).r, 4);
    EXPECT_GT(painted.at(39, 35).r, 150);
}

// Corners far outside the frame, or not numbers at all, and frames of new sizes paint what
// they can and never reach outside the picture (the sanitizer build checks that).
TEST(RenderSoftwareRaster, OddCornersAndNewSizesStayInsideThePicture) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float huge = 1e30f;
    TriangleBatch shapes;
    const std::array<Vec2, 3> wide{{{-huge, -huge}, {huge, 10}, {-huge, huge}}};
    const std::array<Vec2, 3> broken{{{nan, 1}, {10, 10}, {1, 20}}};
    const std::array<Vec2, 3> flat{{{1, 5}, {40, 5}, {20, 5}}};
    shapes.addPolygon(wide, SDL_Color{50, 60, 70, 255}, 3, 1);
    shapes.addPolygon(broken, SDL_Color{255, 0, 0, 255}, 2, 2);
    shapes.addPolygon(flat, SDL_Color{255, 0, 0, 128}, 1, 3);
    shapes.sort();
    SoftwareRaster raster;
    for (const auto& [w, h] :
         {std::pair{kRasterW, kRasterH}, std::pair{8, 90}, std::pair{kRasterW * 2, 3}}) {
        SCOPED_TRACE(testing::Message() << w << "x" << h);
        RasterPicture painted(w, h);
        raster.paint(painted.target(), kRasterClear, {}, TriangleBatch{}, shapes);
        expectPixel(painted.at(0, 0), {50, 60, 70, 255});
        expectPixel(painted.at(w - 1, h - 1), {50, 60, 70, 255});
    }
}

// A shaded polygon with an edge so steep that its slope overflows: the span it bounds runs out
// to infinity, and its pixels still take colours between its corners' (not a number's).
TEST(RenderSoftwareRaster, AShadedSpanOutToInfinityKeepsItsCornersColours) {
    const std::array<Vec2, 3> steep{{{0, 0}, {-3e38f, 0.6f}, {60, 1}}};
    const std::array<SDL_Color, 3> blues{{{0, 0, 100, 255}, {0, 0, 200, 255}, {0, 0, 150, 255}}};
    TriangleBatch shapes;
    shapes.addPolygon(steep, blues, 1, 1);
    shapes.sort();
    SoftwareRaster raster;
    RasterPicture painted(kRasterW, kRasterH);
    raster.paint(painted.target(), kRasterClear, {}, TriangleBatch{}, shapes);
    for (int x = 0; x < 30; ++x) {
        SCOPED_TRACE(x);
        const SDL_Color p = painted.at(x, 0);
        EXPECT_EQ(p.r, 0);
        EXPECT_EQ(p.g, 0);
        EXPECT_GE(p.b, 100);
        EXPECT_LE(p.b, 200);
    }
}

}  // namespace
}  // namespace ts
