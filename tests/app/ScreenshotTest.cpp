#include "app/Screenshot.h"

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>

#include "engine/core/Engine.h"
#include "engine/scene/AssetCatalogue.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Sky.h"
#include "engine/services/Toasts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Shape.h"

namespace ts {
namespace {

namespace fs = std::filesystem;

std::shared_ptr<const AssetCatalogue> testAssets() {
    return std::make_shared<const AssetCatalogue>(AssetCatalogue::fromJson(nlohmann::json::parse(R"({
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
    void SetUp() override {
        engine.state<Sky>().setMaterial({"SkyDay"});
        SceneObject& cam = engine.createObject("Camera");
        cam.transform().setPosition({0, 2.2f, -5});
        cam.transform().setEulerAngles({12, 0, 0});
        camera = &cam.add<Camera>();

        shape("Ground", Shape::Kind::plane, {0, 0, 40}, {80, 1, 160}, {0.3f, 0.6f, 0.25f, 1});
        shape("Track", Shape::Kind::ribbon, {0, 0, 40}, {3, 0.05f, 120}, {0.45f, 0.45f, 0.5f, 1});
        SceneObject& bike = shape("Frame", Shape::Kind::box, {0, 0.8f, 0}, {0.15f, 0.5f, 1.3f},
                                  {0.85f, 0.1f, 0.1f, 1});
        for (float z : {-0.6f, 0.6f})
            shape("Wheel", Shape::Kind::cylinder, {0, 0.4f, z}, {0.8f, 0.08f, 0.8f}, {0.1f, 0.1f, 0.1f, 1})
                .transform()
                .setEulerAngles({0, 0, 90});
        shape("Rider", Shape::Kind::sphere, {0, 1.6f, -0.1f}, {0.35f, 0.35f, 0.35f}, {0.95f, 0.8f, 0.6f, 1});
        for (int i = 0; i < 5; ++i)
            coins.push_back(&shape("Coin", Shape::Kind::cylinder, {i % 2 ? 0.8f : -0.8f, 1, 3.f + 3.f * i},
                                   {0.6f, 0.08f, 0.6f}, {1, 0.8f, 0.1f, 1}));
        for (SceneObject* c : coins) c->transform().setEulerAngles({90, 0, 0});
        (void)bike;

        SceneObject& canvasObject = engine.createObject("Canvas");
        canvas = &canvasObject.add<Canvas>();
        SceneObject& panel = ui("Panel", canvasObject, {0, 1}, {0, 1}, {20, -20}, {320, 90});
        panel.add<Image>().sprite = {"Panel"};
        Label& coinsLabel = ui("Coins", panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 60}).add<Label>();
        coinsLabel.text = "Coins 250";
        coinsLabel.color = {1, 1, 1, 1};
        coinsLabel.fontSize = 36;
        label = &coinsLabel;
        SceneObject& pause = ui("Pause", canvasObject, {1, 1}, {1, 1}, {-20, -20}, {160, 70});
        pause.add<Image>().sprite = {"Button"};
        button = &pause.add<Button>();
        Label& pauseText = pause.add<Label>();
        pauseText.text = "Pause";
        pauseText.color = {1, 1, 1, 1};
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

    SceneObject& shape(const char* name, Shape::Kind kind, Vec3 at, Vec3 size, Color color) {
        SceneObject& o = engine.createObject(name);
        o.transform().setPosition(at);
        Shape& s = o.add<Shape>();
        s.shape = kind;
        s.size = size;
        s.color = color;
        return o;
    }

    SceneObject& ui(const char* name, SceneObject& parent, Vec2 anchor, Vec2 pivot, Vec2 pos, Vec2 size) {
        SceneObject& o = engine.createObject(name, &parent);
        Layout& l = o.add<Layout>();
        l.anchor = anchor;
        l.pivot = pivot;
        l.pos = pos;
        l.size = size;
        return o;
    }

    Screenshot::Surface take(int w = 640, int h = 360) { return Screenshot::take(engine, assets, w, h); }

    Engine engine;
    std::shared_ptr<const AssetCatalogue> assets = testAssets();
    Camera* camera = nullptr;
    Canvas* canvas = nullptr;
    Label* label = nullptr;
    Button* button = nullptr;
    Image* bar_ = nullptr;
    std::vector<SceneObject*> coins;
};

TEST_F(ScreenshotTest, WritesAPictureOfTheScene) {
    engine.toasts().show("Video not available", false);
    const fs::path file = fs::path(std::getenv("SHOT_DIR") ? std::getenv("SHOT_DIR") : "/tmp") / "scene.png";
    Screenshot::save(engine, assets, file, 1280, 720);
    EXPECT_TRUE(fs::exists(file));
}

}  // namespace
}  // namespace ts
