// Frames per second of drawing a ride at 1280x720 into a software renderer on one core: a
// track with a few hundred shapes (coins, hazards, trees, the bicycle and rider) seen from the
// riding camera, with the riding screen's canvas over it; then the game's own level 0 ridden by
// the riding bot. The goal is at least 60 fps.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/scene/AssetCatalogue.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Sky.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Shape.h"
#include "tests/app/ShippedGameRun.h"

namespace renderbench {

using namespace ts;

constexpr int kWidth = 1280, kHeight = 720;

std::shared_ptr<const AssetCatalogue> assets() {
    return std::make_shared<const AssetCatalogue>(
        AssetCatalogue::fromJson(nlohmann::json::parse(R"({
        "materials": { "SkyDay": { "top": "#4a90d9", "horizon": "#cfe8ff" } },
        "sprites": { "Panel": { "color": "#1d2733" }, "Button": { "color": "#2f80ed" } }
    })")));
}

struct Ride {
    Ride() {
        engine.state<Sky>().setMaterial({"SkyDay"});
        SceneObject& cam = engine.createObject("Camera");
        cam.transform().setEulerAngles({15, 0, 0});
        camera = &cam;
        cam.add<Camera>().fieldOfView = 65;
        shape(Shape::Kind::plane, {0, 0, 200}, {200, 1, 500}, {0.3f, 0.6f, 0.25f, 1});
        shape(Shape::Kind::ribbon, {0, 0, 200}, {4, 0.1f, 500}, {0.45f, 0.45f, 0.5f, 1});
        // The bicycle and rider: a frame, two wheels, a body and a head.
        bike.push_back(
            &shape(Shape::Kind::box, {0, 0.8f, 0}, {0.15f, 0.5f, 1.3f}, {0.85f, 0.1f, 0.1f, 1}));
        for (float side : {-0.6f, 0.6f}) {
            bike.push_back(&shape(Shape::Kind::cylinder, {0, 0.4f, side}, {0.8f, 0.08f, 0.8f},
                                  {0.1f, 0.1f, 0.1f, 1}));
            bike.back()->transform().setEulerAngles({0, 0, 90});
        }
        bike.push_back(
            &shape(Shape::Kind::box, {0, 1.3f, -0.1f}, {0.4f, 0.6f, 0.3f}, {0.2f, 0.3f, 0.8f, 1}));
        bike.push_back(&shape(Shape::Kind::sphere, {0, 1.8f, -0.1f}, {0.3f, 0.3f, 0.3f},
                              {0.95f, 0.8f, 0.6f, 1}));
        for (int i = 0; i < 200; ++i) {
            coins.push_back(&shape(Shape::Kind::cylinder,
                                   {float(i % 3 - 1), 1, 4.f + 2.f * float(i)}, {0.8f, 0.12f, 0.8f},
                                   {0.96f, 0.77f, 0.26f, 1}));
        }
        for (int i = 0; i < 40; ++i)
            shape(Shape::Kind::box, {i % 2 ? 1.2f : -1.2f, 0.4f, 10.f + 10.f * float(i)},
                  {2, 0.8f, 0.8f}, {0.84f, 0.27f, 0.27f, 1});
        for (int i = 0; i < 60; ++i) {
            const float x = i % 2 ? 6.f + float(i % 5) : -6.f - float(i % 7);
            shape(Shape::Kind::cylinder, {x, 1, 5.f * float(i)}, {0.4f, 2, 0.4f},
                  {0.48f, 0.32f, 0.19f, 1});
            shape(Shape::Kind::sphere, {x, 2.8f, 5.f * float(i)}, {2.2f, 2.2f, 2.2f},
                  {0.18f, 0.49f, 0.2f, 1});
        }
        SceneObject& ui = engine.createObject("Canvas");
        ui.add<Canvas>();
        for (int i = 0; i < 4; ++i) {
            SceneObject& b = engine.createObject("Control", &ui);
            Layout& l = b.add<Layout>();
            l.anchor = l.pivot = {i < 2 ? 0.f : 1.f, 0};
            l.pos = {i < 2 ? 30.f + 150.f * float(i) : -30.f - 150.f * float(i - 2), 30};
            l.size = {130, 130};
            b.add<Image>().sprite = {"Button"};
            b.add<Button>();
        }
        SceneObject& panel = engine.createObject("Coins", &ui);
        Layout& pl = panel.add<Layout>();
        pl.anchor = pl.pivot = {0, 1};
        pl.pos = {20, -20};
        pl.size = {260, 70};
        panel.add<Image>().sprite = {"Panel"};
        Label& text = panel.add<Label>();
        text.text = "1250";
        text.color = {1, 1, 1, 1};
        text.fontSize = 40;
        timer = &text;
    }

    SceneObject& shape(Shape::Kind kind, Vec3 at, Vec3 size, Color color) {
        SceneObject& o = engine.createObject("Shape");
        o.transform().setPosition(at);
        Shape& s = o.add<Shape>();
        s.shape = kind;
        s.size = size;
        s.color = color;
        return o;
    }

    // One frame of riding: the bicycle moves on, the coins spin, the camera follows.
    void advance() {
        z += 0.15f;
        spin += 3;
        for (SceneObject* b : bike) {
            Vec3 p = b->transform().position();
            b->transform().setPosition({p.x, p.y, p.z + 0.15f});
        }
        for (SceneObject* c : coins) c->transform().setEulerAngles({90, spin, 0});
        camera->transform().setPosition({0, 1.5f + 0.8f, z - 3});
        if (z > 300) z = 0;
    }

    Engine engine;
    SceneObject* camera = nullptr;
    Label* timer = nullptr;
    std::vector<SceneObject*> bike, coins;
    float z = 0, spin = 0;
};

struct Target {
    Target() {
        surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
    }
    ~Target() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    Target(const Target&) = delete;
    Target& operator=(const Target&) = delete;
    SDL_Surface* surface;
    SDL_Renderer* renderer;
};

void perFrame(benchmark::State& state) {
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

/// A whole frame: sky, shapes, canvas, drawn into a 1280x720 surface.
void BM_RenderRideFrame(benchmark::State& state) {
    Ride ride;
    Target target;
    Renderer renderer(*target.renderer, assets());
    for (auto _ : state) {
        ride.advance();
        renderer.draw(ride.engine);
        SDL_RenderPresent(target.renderer);
        benchmark::DoNotOptimize(target.surface->pixels);
    }
    state.counters["shapes in view"] = static_cast<double>(renderer.scene().shapesInView());
    state.counters["polygons"] = static_cast<double>(renderer.scene().shapes().polygonCount());
    perFrame(state);
}
BENCHMARK(BM_RenderRideFrame)->Unit(benchmark::kMillisecond);

/// Projection, clipping and sorting alone, without filling pixels.
void BM_RenderRideGeometry(benchmark::State& state) {
    Ride ride;
    ScenePass pass(assets());
    for (auto _ : state) {
        ride.advance();
        pass.build(ride.engine, kWidth, kHeight);
        benchmark::DoNotOptimize(pass.shapes().indices().data());
    }
    perFrame(state);
}
BENCHMARK(BM_RenderRideGeometry)->Unit(benchmark::kMillisecond);

}  // namespace renderbench

namespace renderbench {

/// A frame of one of the game's own levels as the riding bot rides it (the level starts over when
/// the ride ends): the real scene, HUD and riding controls. Only the drawing is timed.
void renderRide(benchmark::State& state, const char* script) {
    ShippedGameRun game("trailspin-render-bench");
    if (game.run(script) != ExitCode::Done) {
        state.SkipWithError(("the ride does not start: " + game.errors()).c_str());
        return;
    }
    Target target;
    Renderer renderer(*target.renderer, game.assets());
    long long frame = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (++frame % 600 == 0) game.run(script);
        game.engine().runFrame();
        state.ResumeTiming();
        renderer.draw(game.engine());
        SDL_RenderPresent(target.renderer);
        benchmark::DoNotOptimize(target.surface->pixels);
    }
    state.counters["shapes in view"] = static_cast<double>(renderer.scene().shapesInView());
    perFrame(state);
}
void BM_RenderLevelModeRide(benchmark::State& state) {
    renderRide(state, "load LevelMode\nframes 1\nautoplay on\n");
}
BENCHMARK(BM_RenderLevelModeRide)->Unit(benchmark::kMillisecond);

/// The densest level of all: the challenge ladder's last, with the most course features, coins
/// and barriers.
void BM_RenderDensestRide(benchmark::State& state) {
    renderRide(state, "pref set int chlevels 6\nload ChallangeMode\nframes 1\nautoplay on\n");
}
BENCHMARK(BM_RenderDensestRide)->Unit(benchmark::kMillisecond);

}  // namespace renderbench
