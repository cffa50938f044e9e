/*
 * Builds a small riding scene with a screen over it, draws it in software to pictures and checks
 * single pixels or counts of changed ones. The fixture's SetUp fills the engine and keeps pointers
 * to the parts that tests change, and take() turns the engine's present state into a surface that
 * Pixels reads. Most checks rest on the numbers in SetUp: a sampled point lies inside or outside a
 * rectangle laid out there, and a colour is one from the test catalogue. Comparisons need a base
 * picture taken before the change. The canvas is 1280 x 720, so a picture of that size has one
 * pixel to a canvas pixel, while the default 640 x 360 halves each coordinate.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <tuple>

#include "app/Screenshot.h"
#include "engine/adnet/AdNetwork.h"
#include "engine/adnet/AdRequest.h"
#include "engine/adnet/BannerView.h"
#include "engine/adnet/InterstitialAd.h"
#include "engine/core/Engine.h"
#include "engine/render/CanvasOrder.h"
#include "engine/render/Renderer.h"
#include "engine/render/ViewProjection.h"
#include "engine/scene/AssetCatalogue.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Palette.h"
#include "engine/scene/ParticleEffect.h"
#include "engine/scene/Sky.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Shape.h"
#include "engine/ui/Toasts.h"

namespace ts {
namespace {

namespace fs = std::filesystem;

// Tests further down compare pixels with these colours written out again as numbers, such as 0xed
// for the blue of Button and 0x1d, 0x27, 0x33 for Panel, so a colour changed here must be changed
// there too.
std::shared_ptr<const AssetCatalogue> testAssets() {
    return std::make_shared<const AssetCatalogue>(
        AssetCatalogue::fromJson(nlohmann::json::parse(R"({
        "materials": { "SkyDay": { "top": "#2060c0", "horizon": "#d0e8ff" } },
        "sprites": { "Panel": { "color": "#1d2733" }, "Button": { "color": "#2f80ed" },
                     "Logo": { "color": "#f5a623", "text": "TRAILSPIN" },
                     "Lock": { "color": "#555555", "icon": "lock" } }
    })")));
}

// A small riding scene: ground, a strip of track, a bicycle made of boxes and wheels, coins,
// and a riding screen over it.
class ScreenshotTest : public testing::Test {
  protected:
    // googletest makes a new fixture for each test, so a test may move or disable what is built
    // here without putting it back for the next one.
    void SetUp() override {
        engine.state<Sky>().setMaterial({"SkyDay"});
        SceneObject& cam = engine.createObject("Camera");
        cam.transform().setPosition({0, 2.2f, -5});
        // The sky test works out its expected colour from this 12 degree tilt, and the camera
        // changes in the comparison test restore these same angles.
        cam.transform().setEulerAngles({12, 0, 0});
        camera = &cam.add<Camera>();

        shape("Ground", Shape::Kind::plane, {0, 0, 40}, {80, 1, 160}, {0.3f, 0.6f, 0.25f, 1});
        shape("Track", Shape::Kind::ribbon, {0, 0, 40}, {3, 0.05f, 120}, {0.45f, 0.45f, 0.5f, 1});
        shape("Frame", Shape::Kind::box, {0, 0.8f, 0}, {0.15f, 0.5f, 1.3f}, {0.85f, 0.1f, 0.1f, 1});
        // The cylinder is thin along its own y axis (0.08 against 0.8), so it starts out lying
        // flat; the quarter turn about z stands it up as a wheel that rolls along z.
        for (float z : {-0.6f, 0.6f})
            shape("Wheel", Shape::Kind::cylinder, {0, 0.4f, z}, {0.8f, 0.08f, 0.8f},
                  {0.1f, 0.1f, 0.1f, 1})
                .transform()
                .setEulerAngles({0, 0, 90});
        shape("Rider", Shape::Kind::sphere, {0, 1.6f, -0.1f}, {0.35f, 0.35f, 0.35f},
              {0.95f, 0.8f, 0.6f, 1});
        // The coins alternate between the two sides of the track, 3 units apart: i = 0 is at x
        // -0.8, z 3; i = 1 at x 0.8, z 6; i = 4 at x -0.8, z 15.
        for (int i = 0; i < 5; ++i)
            coins.push_back(&shape("Coin", Shape::Kind::cylinder,
                                   {i % 2 ? 0.8f : -0.8f, 1, 3.f + 3.f * float(i)},
                                   {0.6f, 0.08f, 0.6f}, {1, 0.8f, 0.1f, 1}));
        // A quarter turn about x makes the flat faces look along z, towards the camera, instead of
        // up and down.
        for (SceneObject* c : coins) c->transform().setEulerAngles({90, 0, 0});

        SceneObject& canvasObject = engine.createObject("Canvas");
        canvas = &canvasObject.add<Canvas>();
        // Layout y grows upwards, so -20 is 20 below the top edge. The panel covers x 20 to 340
        // and, counted down from the top, y 20 to 110.
        SceneObject& panel = ui("Panel", canvasObject, {0, 1}, {0, 1}, {20, -20}, {320, 90});
        panel.add<Image>().sprite = {"Panel"};
        Label& coinsLabel =
            ui("Coins", panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 60}).add<Label>();
        coinsLabel.text = "Coins 250";
        coinsLabel.color = {1, 1, 1, 1};
        coinsLabel.fontSize = 36;
        label = &coinsLabel;
        // Anchor and pivot are both the top right corner, which puts the button at x 1100 to 1260
        // and y 20 to 90 from the top. The button test samples (1105, 25), 5 pixels inside its
        // left and top edges.
        SceneObject& pause = ui("Pause", canvasObject, {1, 1}, {1, 1}, {-20, -20}, {160, 70});
        pause.add<Image>().sprite = {"Button"};
        button = &pause.add<Button>();
        Label& pauseText = pause.add<Label>();
        pauseText.text = "Pause";
        pauseText.color = {1, 1, 1, 1};
        // Covers x 440 to 840 and, from the top, y 666 to 690, so a fill of 0.5 ends at x 640. The
        // bar test samples x 500 and 780, one on each side of that end, at the middle height 678.
        SceneObject& bar = ui("Bar", canvasObject, {0.5f, 0}, {0.5f, 0}, {0, 30}, {400, 24});
        Image& barImage = bar.add<Image>();
        barImage.color = {0.2f, 0.9f, 0.3f, 1};
        barImage.fillMethod = Image::FillMethod::horizontal;
        barImage.fillAmount = 0.5f;
        bar_ = &barImage;
        SceneObject& spin = ui("Spinner", canvasObject, {0, 0}, {0, 0}, {40, 40}, {100, 100});
        Image& spinner = spin.add<Image>();
        spinner.color = {1, 1, 1, 1};
        spinner.fillMethod = Image::FillMethod::radial;
        spinner.fillAmount = 0.3f;
        SceneObject& lock = ui("Lock", canvasObject, {1, 0}, {1, 0}, {-40, 40}, {90, 90});
        lock.add<Image>().sprite = {"Lock"};
    }

    // Returns the engine's own object, so the caller can turn it further or keep its address, as
    // SetUp does for wheels and coins.
    SceneObject& shape(const char* name, Shape::Kind kind, Vec3 at, Vec3 size, Color color) {
        SceneObject& o = engine.createObject(name);
        o.transform().setPosition(at);
        Shape& s = o.add<Shape>();
        s.shape = kind;
        s.size = size;
        s.color = color;
        return o;
    }

    // Anchor is a fraction of the parent's rectangle and pivot a fraction of the object's own,
    // with (0, 0) at the bottom left; pos is the offset between those two points in canvas pixels.
    SceneObject& ui(const char* name, SceneObject& parent, Vec2 anchor, Vec2 pivot, Vec2 pos,
                    Vec2 size) {
        SceneObject& o = engine.createObject(name, &parent);
        Layout& l = o.add<Layout>();
        l.anchor = anchor;
        l.pivot = pivot;
        l.pos = pos;
        l.size = size;
        return o;
    }

    // Draws the engine as it stands and runs no frame, so a test that needs time to pass calls
    // runFrames first.
    Screenshot::Surface take(int w = 640, int h = 360) {
        return Screenshot::take(engine, assets, w, h);
    }

    Engine engine;
    std::shared_ptr<const AssetCatalogue> assets = testAssets();
    // These point into objects that the engine holds. They are set in SetUp and are null before
    // it.
    Camera* camera = nullptr;
    Canvas* canvas = nullptr;
    Label* label = nullptr;
    Button* button = nullptr;
    Image* bar_ = nullptr;
    std::vector<SceneObject*> coins;
};

// Reads pixels of an ARGB picture.
struct Pixels {
    /// Reads `s`, which must outlive this.
    explicit Pixels(const Screenshot::Surface& s) : surface(s.get()) {}
    // The pitch is a row's length in bytes and may be more than 4 * w, so the row is found on a
    // byte pointer before the cast to 32-bit pixels. The picture must have 32 bits a pixel, and x
    // and y, counted from the top left, must lie inside it, as nothing here checks them.
    SDL_Color at(int x, int y) const {
        const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
        const Uint32 v = reinterpret_cast<const Uint32*>(row)[x];
        SDL_Color c;
        SDL_GetRGBA(v, surface->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }
    // Pixels that differ between two pictures of the same size.
    std::size_t differences(const Pixels& o) const {
        // The loops run over this picture's size, so the other must be at least as large. Alpha is
        // left out of the comparison, and a pixel counts once however many of its channels differ.
        std::size_t n = 0;
        for (int y = 0; y < surface->h; ++y)
            for (int x = 0; x < surface->w; ++x) {
                const SDL_Color a = at(x, y), b = o.at(x, y);
                n += a.r != b.r || a.g != b.g || a.b != b.b;
            }
        return n;
    }
    const SDL_Surface* surface;
};

// Runs from 0 for black to 765 for white, so a bound written 3 * 220 means an average of 220 a
// channel.
int brightness(SDL_Color c) {
    return c.r + c.g + c.b;
}

TEST_F(ScreenshotTest, APictureOfARideIsNotBlank) {
    const auto shot = take();
    ASSERT_EQ(shot->w, 640);
    ASSERT_EQ(shot->h, 360);
    const Pixels px(shot);
    std::map<Uint32, std::size_t> colours;
    for (int y = 0; y < shot->h; ++y)
        for (int x = 0; x < shot->w; ++x) {
            const SDL_Color c = px.at(x, y);
            // Packs the colour as 0xRRGGBB so that it can be a map key: (29, 39, 51) becomes
            // 0x1d2733.
            ++colours[(Uint32(c.r) << 16) | (Uint32(c.g) << 8) | c.b];
        }
    std::size_t commonest = 0;
    for (auto& [c, n] : colours) commonest = std::max(commonest, n);
    EXPECT_GE(colours.size(), 50u) << "sky gradient, shading, text";
    // Less than half of the 230400 pixels, that is under 115200, may share one colour. A flat fill
    // with a few coloured details would pass the count of colours above but not this.
    EXPECT_LT(commonest, std::size_t(shot->w * shot->h) / 2);
}

TEST_F(ScreenshotTest, TheSameSceneGivesTheSamePictureAndAChangedOneDiffers) {
    const auto first = take();
    const Pixels base(first);
    // The surface from take() is a temporary that lives to the end of this statement, long enough
    // for the comparison. A Pixels kept in a variable needs its surface in a variable too, as with
    // first and base.
    EXPECT_EQ(base.differences(Pixels(take())), 0u) << "pictures are deterministic";

    struct Change {
        const char* what;
        std::function<void()> apply, undo;
    };
    const Change changes[] = {
        {"coins moved",
         [&] {
             for (auto* c : coins)
                 c->transform().setPosition(c->transform().position() + Vec3{0, 1.5f, 0});
         },
         [&] {
             for (auto* c : coins)
                 c->transform().setPosition(c->transform().position() - Vec3{0, 1.5f, 0});
         }},
        {"camera turned",
         [&] {
             camera->transform().setEulerAngles({12, 15, 0});
         },
         [&] {
             camera->transform().setEulerAngles({12, 0, 0});
         }},
        {"camera rolled",
         [&] {
             camera->transform().setEulerAngles({12, 0, 3});
         },
         [&] {
             camera->transform().setEulerAngles({12, 0, 0});
         }},
        {"field of view widened", [&] { camera->fieldOfView = 85; },
         [&] { camera->fieldOfView = 60; }},
        {"label text", [&] { label->text = "Coins 300"; }, [&] { label->text = "Coins 250"; }},
        {"canvas off", [&] { canvas->setEnabled(false); }, [&] { canvas->setEnabled(true); }},
        {"sky", [&] { engine.state<Sky>().setMaterial({}); },
         [&] { engine.state<Sky>().setMaterial({"SkyDay"}); }},
        {"toast", [&] { engine.state<Toasts>().show("Video not available", false); }, [] {}},
    };
    // Each change is undone before the next, so each picture differs from the base by one change.
    // The undo values must repeat the starting ones, or the leftover difference would let a later
    // entry pass by itself. The toast has nothing to undo it and so has to stay last.
    for (const Change& c : changes) {
        c.apply();
        EXPECT_GT(base.differences(Pixels(take())), 50u) << c.what;
        c.undo();
    }
}

// Where a picture differs from another: the bounds of the changed pixels inside a region, and
// the bluest of them.
struct Change {
    int count = 0;
    // The bounds start inside out, beyond any picture used here, so the first changed pixel sets
    // all four. They mean nothing while count is 0.
    int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
    // Blue minus red, from -255 to 255: white gives 0, and the gem colour #2050ff gives 255 - 32 =
    // 223.
    int bluest = -255;
};
// Looks at columns from left up to but not including right, over the full height. The bluest value
// is read from a alone, so the picture with the new content goes first and the base second.
Change changeWithin(const Pixels& a, const Pixels& b, int left, int right) {
    Change c;
    for (int y = 0; y < a.surface->h; ++y)
        for (int x = left; x < right; ++x) {
            const SDL_Color p = a.at(x, y), q = b.at(x, y);
            if (p.r == q.r && p.g == q.g && p.b == q.b) continue;
            ++c.count;
            c.x0 = std::min(c.x0, x);
            c.x1 = std::max(c.x1, x);
            c.y0 = std::min(c.y0, y);
            c.y1 = std::max(c.y1, y);
            c.bluest = std::max(c.bluest, int(p.b) - int(p.r));
        }
    return c;
}

TEST_F(ScreenshotTest, APlayingParticleEffectShowsWhereItIsInTheWorldOrOnItsPanel) {
    // The panel effect's tint is the name "gem", which this palette entry gives its blue.
    Palette::of(engine).read(AssetCatalogue::fromJson(
        nlohmann::json::parse(R"({"themes": {"Default": {"palette": {"gem": "#2050ff"}}}})")));
    // One in the world, left of the bicycle, and one on the canvas, right of the middle.
    const Vec3 place{-2.5f, 2.2f, 5};
    SceneObject& celebration = engine.createObject("Celebration");
    celebration.transform().setPosition(place);
    ParticleEffect& world = celebration.add<ParticleEffect>();
    world.duration = 2;
    world.scale = 2;
    // Anchored at three quarters of the width and half the height: 0.75 * 1280 = 960 and 360 on
    // the canvas, which is (480, 180) in the half-size picture.
    ParticleEffect& panel =
        ui("GemsFx", canvas->object(), {0.75f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100})
            .add<ParticleEffect>();
    panel.duration = 2;
    panel.tint = "gem";
    // Taken before either effect plays, this is the base for finding the particles and, at the
    // end, for showing that none are left.
    const auto before = take();
    const Pixels still(before);

    world.play();
    panel.play();
    engine.runFrames(12);
    const auto playing = take();
    const Pixels shown(playing);
    // The picture is split at its middle column, so each effect is measured without the other's
    // particles; this is why one was placed to the left and one to the right.
    const Change inWorld = changeWithin(shown, still, 0, 320);
    const Change onPanel = changeWithin(shown, still, 320, 640);
    ASSERT_GT(inWorld.count, 30);
    ASSERT_GT(onPanel.count, 30);
    // Built from the same camera values and picture size as the screenshot, so the projected point
    // comes out in that picture's pixels.
    const ViewProjection view(camera->transform().position(), camera->transform().rotation(),
                              camera->fieldOfView, 640, 360);
    const Vec2 expected = view.toScreen(view.toView(place));
    // The middle of the bounds stands for the centre of the burst. One stray particle can shift
    // it, hence the wide tolerances.
    EXPECT_NEAR((inWorld.x0 + inWorld.x1) / 2.0, expected.x, 40);
    EXPECT_NEAR((inWorld.y0 + inWorld.y1) / 2.0, expected.y, 60);
    // The panel's rectangle: 50 pixels square about (480, 180) in a picture half the canvas.
    EXPECT_NEAR((onPanel.x0 + onPanel.x1) / 2.0, 480, 30);
    EXPECT_NEAR((onPanel.y0 + onPanel.y1) / 2.0, 180, 50);
    EXPECT_LT(onPanel.x1 - onPanel.x0, 200) << "a burst about its panel, not over the screen";
    EXPECT_GT(onPanel.bluest, 120) << "in the theme's gem blue";

    // Paused, it stands still; stopped, it is gone.
    engine.clock().setTimeScale(0);
    // With a time scale of 0 these frames add no game time, so the effect neither ends nor moves
    // and the picture must equal the one taken before the pause.
    engine.runFrames(30);
    EXPECT_TRUE(world.isPlaying());
    EXPECT_EQ(shown.differences(Pixels(take())), 0u);
    // No frame runs between stopping and the next picture, so stopping has to remove the particles
    // at once rather than let them die out.
    world.stop();
    panel.stop();
    EXPECT_EQ(still.differences(Pixels(take())), 0u);
}

TEST_F(ScreenshotTest, TheSkyComesFromItsMaterialAndMenusGetThePlainBackground) {
    // The camera looks 12 degrees down with 30 degrees above the centre: its top edge sees 18
    // degrees above the horizon, where the gradient has come sqrt(18/90) of the way to the top.
    const SDL_Color sky = Pixels(take()).at(320, 1);
    // About 0.447, which gives an expected colour near (129, 171, 227): red, for instance, is 208
    // - 176 * 0.447. The tolerance of 6 allows for row 1 being slightly below the exact top edge
    // and for rounding.
    const double t = std::sqrt(18.0 / 90);
    EXPECT_NEAR(sky.r, 0xd0 + (0x20 - 0xd0) * t, 6);
    EXPECT_NEAR(sky.g, 0xe8 + (0x60 - 0xe8) * t, 6);
    EXPECT_NEAR(sky.b, 0xff + (0xc0 - 0xff) * t, 6);
    camera->setEnabled(false);
    const SDL_Color plain = Pixels(take()).at(320, 1);
    // The background's channels are fractions from 0 to 1, so they are scaled and rounded to the
    // nearest byte before this exact comparison.
    EXPECT_EQ(plain.r, std::lround(Renderer::kBackground.r * 255));
    EXPECT_EQ(plain.g, std::lround(Renderer::kBackground.g * 255));
    EXPECT_EQ(plain.b, std::lround(Renderer::kBackground.b * 255));
}

TEST_F(ScreenshotTest, ButtonsShowWhenTheyAreHeldOrDisabled) {
    // A corner of the Pause button, away from its text, in a full-size picture.
    auto corner = [&] { return Pixels(take(1280, 720)).at(1105, 25); };
    const SDL_Color normal = corner();
    EXPECT_EQ(normal.b, 0xed) << "the sprite's colour";
    button->hovered = true;
    const SDL_Color hovered = corner();
    EXPECT_GT(brightness(hovered), brightness(normal)) << "lighter under the mouse";
    // The button is still hovered here, so the darker result shows that being held outweighs the
    // lightening under the mouse.
    button->pressed = true;
    const SDL_Color held = corner();
    EXPECT_LT(brightness(held), brightness(normal)) << "held, whether hovered or not";
    button->hovered = false;
    button->interactable = false;
    const SDL_Color disabled = corner();
    // Red and blue of the normal #2f80ed are 190 apart, and the gap shrinks as a colour nears
    // grey.
    EXPECT_LT(std::abs(disabled.r - disabled.b), std::abs(normal.r - normal.b)) << "greyer";
}

TEST_F(ScreenshotTest, BarsShowTheirFillAmount) {
    auto green = [&](int x) {
        const SDL_Color c = Pixels(take(1280, 720)).at(x, 678);
        // The bar's own colour is about (51, 230, 77), so these limits accept it with room for
        // rounding.
        return c.g > 200 && c.r < 100;
    };
    EXPECT_TRUE(green(500));
    EXPECT_FALSE(green(780)) << "half full";
    bar_->setFillAmount(1);
    EXPECT_TRUE(green(780));
    bar_->setFillAmount(0);
    EXPECT_FALSE(green(500));
}

TEST_F(ScreenshotTest, TheUiReachesTheEdgesOfOtherShapes) {
    // The panel is anchored 20 canvas pixels from the top left corner: a tablet's taller canvas
    // and a phone's wider one (drawn at 1.5 window pixels a canvas pixel) keep it there, in
    // the window's own corner rather than in a letterboxed middle.
    for (const auto& [w, h, corner] :
         {std::tuple{1280, 1024, 25}, std::tuple{1024, 768, 20}, std::tuple{2340, 1080, 35}}) {
        // Each sample is a few pixels inside the panel's edge. At 2340 x 1080 the 20 canvas pixels
        // become 30 and 35 is read; at 1024 x 768 the scale is 1024 / 1280 = 0.8, the edge is at
        // 16 and 20 is read.
        const SDL_Color panelCorner = Pixels(take(w, h)).at(corner, corner);
        EXPECT_EQ(panelCorner.r, 0x1d) << w << "x" << h;
        EXPECT_EQ(panelCorner.g, 0x27) << w << "x" << h;
        EXPECT_EQ(panelCorner.b, 0x33) << w << "x" << h;
    }
}

// A panel whose style has an entrance fades in while frame after frame is drawn, and its
// button takes a click from the first of them; a picture taken after frames went by undrawn
// shows it in place.
TEST_F(ScreenshotTest, APanelFadesInFrameByFrameAndTakesClicksAtOnce) {
    // This catalogue goes to the Renderer below in place of the fixture's, so that the sheet's
    // style has an entrance.
    const auto fading = std::make_shared<const AssetCatalogue>(AssetCatalogue::fromJson(
        nlohmann::json::parse(R"({"sprites": {"Sheet": {"color": "#ffffff", "entrance": "fade"},
                                              "Button": {"color": "#2f80ed"}}})")));
    SceneObject& sheet =
        ui("Sheet", canvas->object(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 300});
    sheet.add<Image>().sprite = {"Sheet"};
    SceneObject& ok = ui("Ok", sheet, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50});
    ok.add<Image>();
    Button& okButton = ok.add<Button>();
    // Hidden at first, so that the first frame gives the brightness without the sheet.
    sheet.setActive(false);

    // One renderer draws frame after frame into this surface, because a fade shows only across
    // successive frames, which the single pictures from take() do not give.
    Screenshot::Surface surface(
        SDL_CreateRGBSurfaceWithFormat(0, 640, 360, 32, SDL_PIXELFORMAT_ARGB8888));
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface.get());
    ASSERT_TRUE(sdl) << SDL_GetError();
    {
        // The enclosing braces end this object before SDL_DestroyRenderer frees the SDL renderer
        // it refers to. The surface being drawn to is released later still, at the end of the
        // test.
        Renderer renderer(*sdl, fading);
        auto frame = [&] {
            engine.runFrame();
            renderer.draw(engine);
            // The sheet covers x 220 to 420 and y 105 to 255 of this half-size picture, so (240,
            // 120) is on it and clear of the button at its centre.
            return brightness(Pixels(surface).at(240, 120));
        };
        const int before = frame();
        sheet.setActive(true);
        const int first = frame();
        // The point is in canvas pixels, not picture pixels: (640, 360) is the canvas centre,
        // where the button lies.
        EXPECT_EQ(CanvasOrder::hit(engine, {640, 360}).button, &okButton)
            << "clickable while it still fades in";
        int last = first;
        for (int i = 0; i < 30; ++i) last = frame();
        EXPECT_GT(first, before);
        EXPECT_LT(first, last) << "partly there on its first frame";
        EXPECT_EQ(last, brightness({255, 255, 255, 255}));

        sheet.setActive(false);
        // Draws one frame without the sheet, so that showing it again is a fresh appearance. The
        // five frames after that run without being drawn.
        frame();
        sheet.setActive(true);
        engine.runFrames(5);
        renderer.draw(engine);
        EXPECT_EQ(brightness(Pixels(surface).at(240, 120)), last)
            << "after undrawn frames it is in place at once";
    }
    SDL_DestroyRenderer(sdl);
}

TEST_F(ScreenshotTest, PicturesAreWrittenAsPngAndBadRequestsAreClearErrors) {
    const fs::path dir =
        fs::temp_directory_path() / ("trailspin-shot-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path file = dir / "ride.png";
    Screenshot::save(engine, assets, file, 320, 180);
    Screenshot::Surface back(IMG_Load(file.c_str()));
    ASSERT_TRUE(back) << IMG_GetError();
    EXPECT_EQ(back->w, 320);
    EXPECT_EQ(back->h, 180);

    try {
        Screenshot::save(engine, assets, dir / "missing" / "ride.png");
        ADD_FAILURE() << "no such folder";
    } catch (const Screenshot::Error& e) {
        // The message has to name the full path that could not be written.
        EXPECT_NE(std::string(e.what()).find((dir / "missing" / "ride.png").string()),
                  std::string::npos);
    }
    // One size for each way to be out of range: zero, negative, and one more than the longest edge
    // allowed.
    for (auto [w, h] :
         {std::pair{0, 10}, std::pair{10, -1}, std::pair{Screenshot::kMaxEdge + 1, 10}})
        EXPECT_THROW(take(w, h), Screenshot::Error) << w << "x" << h;
    fs::remove_all(dir);
}

TEST_F(ScreenshotTest, TheAdNetworksBannersAndFullScreenAdsLieOverTheGame) {
    AdNetwork& ads = engine.state<AdNetwork>();
    // With no latency, the two frames run below are enough for both ads to finish loading.
    ads.setLatency(0);
    auto banner = BannerView::create(ads, "banner", AdSize::standard(), AdPosition::Top);
    banner->load(AdRequest{});
    auto ad = InterstitialAd::create(ads, "interstitial");
    ad->load(AdRequest{});
    engine.runFrames(2);
    // A 320 x 50 dp banner at the top: 640 x 100 canvas pixels, centred.
    const auto bannerShot = take(1280, 720);
    const Pixels withBanner(bannerShot);
    // The banner covers x 320 to 960 and y 0 to 100, and the dark Panel reaches x 340, so at x 330
    // the two overlap. A bright pixel there shows that the banner lies over the game's own screen.
    EXPECT_GT(brightness(withBanner.at(330, 50)), 3 * 220);
    EXPECT_LT(brightness(withBanner.at(330, 150)), 3 * 220) << "below the banner";

    ad->show();
    const auto overlay = take(1280, 720);
    const Pixels shown(overlay);
    EXPECT_GT(shown.differences(withBanner), std::size_t(1280 * 720) * 3 / 4)
        << "covers everything";
    EXPECT_LT(brightness(shown.at(100, 600)), 60);
    ads.closeShowing();
    // Closing the full-screen ad must bring back exactly the picture from before it, with the
    // banner still in place.
    EXPECT_EQ(Pixels(take(1280, 720)).differences(withBanner), 0u);
}

TEST(ScreenshotSize, ReadsWidthByHeight) {
    EXPECT_EQ(Screenshot::parseSize("1280x720"), (std::pair{1280, 720}));
    EXPECT_EQ(Screenshot::parseSize("1x1"), (std::pair{1, 1}));
    // The whole text has to match: a leading space, a letter among the digits or a missing side is
    // refused, where a lenient number reader would skip the space or stop at the letter. Zero,
    // negative and overlong edges are refused here as well, before any picture is asked for.
    for (const char* bad : {"", "x", "1280", "1280x", "x720", "0x720", "1280x-5", "1280*720",
                            "12a0x720", "99999x10", " 1280x720"})
        EXPECT_FALSE(Screenshot::parseSize(bad)) << bad;
}

}  // namespace
}  // namespace ts
