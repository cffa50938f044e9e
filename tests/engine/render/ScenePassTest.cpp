#include <gtest/gtest.h>

#include <map>

#include "engine/core/Engine.h"
#include "engine/render/ScenePass.h"
#include "engine/scene/AssetCatalogue.h"
#include "engine/scene/Camera.h"
#include "engine/scene/CameraShake.h"
#include "engine/scene/Particles.h"
#include "engine/scene/Sky.h"
#include "engine/ui/Shape.h"
#include "tests/app/ShippedGameRun.h"

namespace ts {
namespace {

class RenderScenePass : public testing::Test {
  protected:
    Camera& camera(const char* name, Vec3 at = {}, Vec3 euler = {}) {
        SceneObject& o = engine.createObject(name);
        o.transform().setPosition(at);
        o.transform().setEulerAngles(euler);
        return o.add<Camera>();
    }
    Shape& shape(Shape::Kind kind, Vec3 at, Vec3 size = {1, 1, 1}) {
        SceneObject& o = engine.createObject("Shape");
        o.transform().setPosition(at);
        Shape& s = o.add<Shape>();
        s.shape = kind;
        s.size = size;
        return s;
    }
    bool build() { return pass.build(engine, 640, 360); }
    std::vector<std::pair<float, float>> corners() {
        EXPECT_TRUE(build());
        std::vector<std::pair<float, float>> out;
        for (const SDL_Vertex& v : pass.shapes().vertices())
            out.emplace_back(v.position.x, v.position.y);
        return out;
    }

    Engine engine;
    ScenePass pass{nullptr};
};

TEST_F(RenderScenePass, SeesThroughTheFirstEnabledCameraOnAnActiveObject) {
    EXPECT_EQ(ScenePass::activeCamera(engine), nullptr);
    EXPECT_FALSE(build()) << "nothing to see through";
    camera("Off").setEnabled(false);
    camera("Hidden").object().setActive(false);
    Camera& first = camera("First");
    camera("Second");
    EXPECT_EQ(ScenePass::activeCamera(engine), &first);
    EXPECT_TRUE(build());
}

TEST_F(RenderScenePass, ALevelViewPaintsTheSameSkyAsARolledOne) {
    // A level view fills the dome in rows, a rolled one in triangles: down the middle of the
    // frame both must show the same gradient, the right way up.
    auto assets =
        std::make_shared<const AssetCatalogue>(AssetCatalogue::fromJson(nlohmann::json::parse(
            R"({"materials": {"Dusk": {"top": "#203060", "horizon": "#8090a0"}}})")));
    engine.state<Sky>().setMaterial(MaterialRef{"Dusk"});
    Camera& cam = camera("Camera", {0, 2, 0});
    ScenePass sky(assets);
    constexpr int kW = 320, kH = 180;
    auto column = [&](Vec3 euler) {
        cam.transform().setEulerAngles(euler);
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
        EXPECT_TRUE(sky.draw(*renderer, engine));
        SDL_RenderPresent(renderer);
        std::vector<SDL_Color> out;
        for (int y = 0; y < kH; ++y) {
            const Uint32 p =
                static_cast<const Uint32*>(surface->pixels)[y * surface->pitch / 4 + kW / 2];
            SDL_Color c;
            SDL_GetRGB(p, surface->format, &c.r, &c.g, &c.b);
            out.push_back(c);
        }
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
        return out;
    };
    const auto level = column({10, 0, 0}), rolled = column({10, 0, 0.05f});
    for (int y = 0; y < kH; ++y) {
        SCOPED_TRACE(y);
        EXPECT_NEAR(level[y].r, rolled[y].r, 8);
        EXPECT_NEAR(level[y].g, rolled[y].g, 8);
        EXPECT_NEAR(level[y].b, rolled[y].b, 8);
    }
    EXPECT_LT(level[0].r, level[kH / 3].r);
}

TEST_F(RenderScenePass, OnlyTheFacesTurnedToTheCameraOfShapesInViewAreDrawn) {
    camera("Eye");
    shape(Shape::Kind::box, {0, 0, 5});
    shape(Shape::Kind::sphere, {0, 0, -5});
    shape(Shape::Kind::cylinder, {200, 0, 5});
    ASSERT_TRUE(build());
    EXPECT_EQ(pass.shapesInView(), 1u);
    EXPECT_EQ(pass.shapes().polygonCount(), 1u) << "a cube seen straight on shows one face";
}

TEST_F(RenderScenePass, FartherShapesArePaintedFirstWhateverTheSceneOrder) {
    camera("Eye", {0, 1, 0}, {10, 0, 0});
    shape(Shape::Kind::box, {0, 0, 4});     // group 1, near
    shape(Shape::Kind::sphere, {0, 0, 9});  // group 2, middle
    shape(Shape::Kind::box, {0, 0, 20});    // group 3, far
    ASSERT_TRUE(build());
    std::vector<std::uint32_t> groups;
    for (std::size_t i = 0; i < pass.shapes().polygonCount(); ++i)
        if (groups.empty() || groups.back() != pass.shapes().groupInOrder(i))
            groups.push_back(pass.shapes().groupInOrder(i));
    EXPECT_EQ(groups, (std::vector<std::uint32_t>{3, 2, 1})) << "each shape's faces drawn together";
}

TEST_F(RenderScenePass, FloorsArePaintedBeforeWhatStandsOnThem) {
    camera("Eye", {0, 2, -3}, {20, 0, 0});
    shape(Shape::Kind::box, {0, 0.5f, 3});                   // group 1, on the ground
    shape(Shape::Kind::plane, {0, 0, 20}, {40, 1, 60});      // group 2, the ground
    shape(Shape::Kind::ribbon, {0, 0, 20}, {3, 0.05f, 60});  // group 3, track over it
    ASSERT_TRUE(build());
    const auto& shapes = pass.shapes();
    ASSERT_GT(shapes.polygonCount(), 10u);
    std::size_t lastPlane = 0, firstOther = shapes.polygonCount();
    for (std::size_t i = 0; i < shapes.polygonCount(); ++i) {
        if (shapes.groupInOrder(i) == 2)
            lastPlane = i;
        else
            firstOther = std::min(firstOther, i);
    }
    EXPECT_LT(lastPlane, firstOther) << "the whole ground goes first";
}

// A level run and a ramp up from it, the ramp's body filling the space under its surface, seen
// from behind on the line: what lies under a surface (the body's top and front, the ramp's
// front end) is painted before either surface, so it never shows over the ground in front.
TEST_F(RenderScenePass, WhatLiesUnderTheGroundsSurfaceNeverPaintsOverIt) {
    camera("Eye", {0, 1.5f, -3}, {15, 0, 0});
    shape(Shape::Kind::plane, {0, 0, 2}, {4, 0, 4}).ground = Shape::Ground::surface;  // 1
    Shape& ramp = shape(Shape::Kind::box, {0, 0.5f, 5.7f}, {4, 0.12f, 3.5f});         // 2
    ramp.ground = Shape::Ground::surface;
    ramp.transform().setEulerAngles({-20, 0, 0});
    shape(Shape::Kind::box, {0, -0.2f, 5.7f}, {3.9f, 0.6f, 3.2f}).ground =
        Shape::Ground::fill;  // 3
    ASSERT_TRUE(build());
    const auto& shapes = pass.shapes();
    std::map<std::uint32_t, std::pair<std::size_t, std::size_t>> span;  // first, last
    for (std::size_t i = 0; i < shapes.polygonCount(); ++i) {
        auto [it, added] = span.try_emplace(shapes.groupInOrder(i), i, i);
        it->second.second = i;
    }
    ASSERT_EQ(span.size(), 3u);
    EXPECT_LT(span[3].second, span[1].first) << "the body goes before the surface in front of it";
    EXPECT_LT(span[2].first, span[1].first) << "so does the ramp's front end, over the run's edge";
    EXPECT_GT(span[2].second, span[1].second) << "the ramp's top, higher, goes after the run";
}

// The shake moves what is drawn and never the camera: any camera is shaken the same way, and its
// own rules (which may read its pose back) see it where they put it.
TEST_F(RenderScenePass, AShakeMovesTheViewForAMomentAndLeavesTheCameraWhereItIs) {
    Camera& eye = camera("Eye", {0, 1.5f, 0}, {10, 0, 0});
    shape(Shape::Kind::box, {0, 1, 6});
    const auto still = corners();
    const Vec3 at = eye.transform().position();
    const Quat turn = eye.transform().rotation();

    CameraShake::of(engine).kick(1);
    EXPECT_NE(corners(), still);
    engine.runFrames(5);
    EXPECT_NE(corners(), still);
    EXPECT_EQ(eye.transform().position(), at);
    EXPECT_EQ(eye.transform().rotation(), turn);
    engine.runFrames(30);  // half a second
    EXPECT_EQ(corners(), still) << "back where the camera is";
}

TEST_F(RenderScenePass, ParticlesInFrontOfTheEyeAreDrawnAmongTheShapes) {
    camera("Eye", {0, 1, 0});
    shape(Shape::Kind::box, {0, 1, 30});
    ASSERT_TRUE(build());
    const std::size_t shapes = pass.shapes().polygonCount();
    EXPECT_EQ(pass.particlesInView(), 0u);

    Particles& particles = Particles::of(engine);
    particles.emit(ParticleBurst::coinSparkle(), {0, 1, 5});
    particles.emit(ParticleBurst::landingDust(1), {0, 1, -5});  // behind the eye
    ASSERT_TRUE(build());
    EXPECT_EQ(pass.particlesInView(), static_cast<std::size_t>(ParticleBurst::coinSparkle().count));
    EXPECT_GT(pass.shapes().polygonCount(), shapes + pass.particlesInView())
        << "a glint is two crossed blades";
    // Painted nearer than the box behind them, so after it.
    const std::size_t last = pass.shapes().polygonCount() - 1;
    EXPECT_NE(pass.shapes().groupInOrder(last), 1u);
}

// The densest course of the game ridden by the bot, at three moments of the ride: the frame
// painted in software, solid polygons nearest first, is the picture SDL's own rasteriser paints
// far to near from the same polygons, but for the pixels that polygons' edges pass through.
TEST(RenderScenePassPicture, TheDensestLevelLooksAsThePaintersAlgorithmDrawsIt) {
    ShippedGameRun game("trailspin-scene-picture");
    ASSERT_EQ(game.run("pref set int chlevels 6\nload ChallangeMode\nframes 1\nautoplay on\n"),
              ExitCode::Done)
        << game.errors();
    ScenePass pass(game.assets());
    constexpr int kW = 640, kH = 360;
    struct Surface {
        SDL_Surface* pixels =
            SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(pixels);
        ~Surface() {
            SDL_DestroyRenderer(renderer);
            SDL_FreeSurface(pixels);
        }
        Uint32 at(int x, int y) const {
            return static_cast<const Uint32*>(pixels->pixels)[y * pixels->pitch / 4 + x];
        }
    } painted, drawn;
    for (int moment = 0; moment < 3; ++moment) {
        SCOPED_TRACE(moment);
        game.engine().runFrames(150);
        ASSERT_TRUE(pass.draw(*painted.renderer, game.engine()));
        pass.drawPolygons(*drawn.renderer);
        SDL_RenderPresent(painted.renderer);
        SDL_RenderPresent(drawn.renderer);
        EXPECT_GT(pass.shapesInView(), 150u);
        // A pixel is a rounding apart when the other picture has its colour there or a pixel
        // away: the two rasterisers put an edge across a pixel's centre or its corner.
        auto gap = [](Uint32 a, Uint32 b) {
            int most = 0;
            for (int shift = 0; shift < 24; shift += 8)
                most = std::max(most, std::abs(int(a >> shift & 0xff) - int(b >> shift & 0xff)));
            return most;
        };
        int apart = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                int nearest = 255;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int u = std::clamp(x + dx, 0, kW - 1),
                                  v = std::clamp(y + dy, 0, kH - 1);
                        nearest = std::min(nearest, gap(painted.at(x, y), drawn.at(u, v)));
                    }
                apart += nearest > 3;
            }
        EXPECT_LT(apart, kW * kH / 125) << "pixels more than a rounding apart";
    }
}

}  // namespace
}  // namespace ts
