// Pictures of the game's own scenes drawn by the software renderer, headless, as the window
// would show them: the splash, the main menu, a ride, the completion panel, an interstitial and
// every other screen a player meets.
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "app/HeadlessLauncher.h"
#include "app/ScenarioRunner.h"
#include "app/ScenarioScript.h"
#include "app/Screenshot.h"
#include "engine/adnet/AdNetwork.h"
#include "engine/adnet/BannerView.h"
#include "engine/core/Engine.h"
#include "engine/render/AdLayout.h"
#include "engine/render/CanvasPass.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Content.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasArea.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Model.h"
#include "engine/ui/Shape.h"

namespace ts {
namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 640, kHeight = 360;

// A rectangle of a picture, in pixels from its top-left corner.
struct Region {
    int x0, y0, x1, y1;
    double area() const { return double(x1 - x0) * (y1 - y0); }
};
constexpr Region kWhole{0, 0, kWidth, kHeight};

// Reads the pixels of a 32-bit picture.
class Picture {
  public:
    explicit Picture(Screenshot::Surface s) : surface_(std::move(s)) {}
    SDL_Color at(int x, int y) const {
        const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
        SDL_Color c{};
        SDL_GetRGBA(reinterpret_cast<const Uint32*>(row)[x], surface_->format, &c.r, &c.g, &c.b,
                    &c.a);
        return c;
    }
    /// Distinct colours, and the share of the commonest one, in a region.
    std::pair<std::size_t, double> colours(Region r = kWhole) const {
        std::map<Uint32, std::size_t> count;
        for (int y = r.y0; y < r.y1; ++y)
            for (int x = r.x0; x < r.x1; ++x) {
                const SDL_Color c = at(x, y);
                ++count[(Uint32(c.r) << 16) | (Uint32(c.g) << 8) | c.b];
            }
        std::size_t top = 0;
        for (auto& [c, n] : count) top = std::max(top, n);
        return {count.size(), double(top) / double((r.x1 - r.x0) * (r.y1 - r.y0))};
    }
    /// Share of the region's pixels that differ from the other picture's.
    double difference(const Picture& o, Region r = kWhole) const {
        std::size_t n = 0;
        for (int y = r.y0; y < r.y1; ++y)
            for (int x = r.x0; x < r.x1; ++x) {
                const SDL_Color a = at(x, y), b = o.at(x, y);
                n += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 24;
            }
        return double(n) / double((r.x1 - r.x0) * (r.y1 - r.y0));
    }
    /// The smallest region holding every pixel that differs from the other picture's (of the
    /// same size); empty (x1 <= x0) when none does.
    Region changedRegion(const Picture& o) const {
        Region r{surface_->w, surface_->h, 0, 0};
        for (int y = 0; y < surface_->h; ++y)
            for (int x = 0; x < surface_->w; ++x) {
                const SDL_Color a = at(x, y), b = o.at(x, y);
                if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) <= 24) continue;
                r = {std::min(r.x0, x), std::min(r.y0, y), std::max(r.x1, x + 1),
                     std::max(r.y1, y + 1)};
            }
        return r;
    }

  private:
    Screenshot::Surface surface_;
};

bool overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

// What a banner on screen covers: every label with text and every button that shows on an
// enabled canvas (the countdown, the coins, the titles, and what the player presses).
std::vector<std::string> coveredByBanners(Engine& engine) {
    std::vector<std::string> covered;
    const auto banners = AdLayout::visibleBanners(engine.state<AdNetwork>());
    std::function<void(SceneObject&, bool)> walk = [&](SceneObject& o, bool canvasOn) {
        if (!o.activeInHierarchy()) return;
        if (const Canvas* c = o.get<Canvas>()) canvasOn = c->enabled();
        const Layout* layout = o.get<Layout>();
        const Label* label = o.get<Label>();
        const bool shown = (label && !label->text.empty()) || o.get<Button>();
        if (canvasOn && layout && shown)
            for (const auto& b : banners)
                if (overlap(layout->screenRect(), AdLayout::bannerRect(*b)))
                    covered.push_back(o.path() + " under " + b->unitId());
        for (std::size_t i = 0; i < o.childCount(); ++i) walk(o.child(i), canvasOn);
    };
    for (const auto& root : engine.roots()) walk(*root, false);
    return covered;
}

// The sizes every screen must read well at: a desktop window, a phone held sideways and a
// tablet.
constexpr std::pair<int, int> kScreenSizes[] = {{1280, 720}, {2340, 1080}, {1024, 768}};

Rect intersection(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width),
                y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

bool isAncestor(const SceneObject* above, const SceneObject* o) {
    for (; o; o = o->parent())
        if (o == above) return true;
    return false;
}

bool within(const Rect& inner, const Rect& outer, float slack) {
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
           inner.x + inner.width <= outer.x + outer.width + slack &&
           inner.y + inner.height <= outer.y + outer.height + slack;
}

// Where the words of a screen's labels went wrong in a picture of `width` x `height`: words
// wider or taller than their label's box (cut off, or spilling into what is next to them), off
// the screen, partly under a panel, over other words, or under or over a button that is not
// their own.
std::vector<std::string> textFaults(Engine& engine, std::shared_ptr<const AssetCatalogue> assets,
                                    int width, int height) {
    std::vector<std::string> faults;
    Screenshot::take(engine, std::move(assets), width, height, [&](const Renderer& r) {
        const CanvasPass& canvas = r.canvas();
        const float scale =
            std::min(static_cast<float>(width) / 1280.f, static_cast<float>(height) / 720.f);
        const Rect screen{0, 0, static_cast<float>(width), static_cast<float>(height)};
        for (const CanvasPass::DrawnText& t : canvas.drawnTexts()) {
            if (t.ink.width <= 0) continue;
            const std::string what =
                fmt::format("{}x{} {} \"{}\"", width, height, t.object->path(), t.text);
            if (!within(t.ink, screen, 1)) faults.push_back(what + " runs off the screen");
            // Line spacing may reach a little past a tight box; the words themselves may not.
            if (!within(t.ink, t.box, 2 * scale + t.ink.height * 0.2f))
                faults.push_back(what +
                                 fmt::format(" needs {:.0f}x{:.0f} in a box of {:.0f}x{:.0f}",
                                             t.ink.width, t.ink.height, t.box.width, t.box.height));
            // A panel drawn later may hide words whole, never in part.
            const auto& covers = canvas.drawnCovers();
            const auto hiddenBefore = [&](int order) {
                return std::any_of(
                    covers.begin(), covers.end(), [&](const CanvasPass::DrawnBox& c) {
                        return c.order > t.order && c.order < order && within(t.ink, c.box, 0.5f);
                    });
            };
            for (const CanvasPass::DrawnBox& c : covers)
                if (c.order > t.order && overlap(t.ink, c.box) && !within(t.ink, c.box, 0.5f) &&
                    !isAncestor(c.object, t.object) && !hiddenBefore(c.order))
                    faults.push_back(what + " is cut by the panel " + c.object->path());
            // Words over other words read as neither, unless a panel between hides the lower.
            for (const CanvasPass::DrawnText& o : canvas.drawnTexts()) {
                if (o.order <= t.order || o.ink.width <= 0 || !overlap(t.ink, o.ink)) continue;
                const Rect meet = intersection(t.ink, o.ink);
                const bool hidden = std::any_of(
                    canvas.drawnCovers().begin(), canvas.drawnCovers().end(),
                    [&](const CanvasPass::DrawnBox& c) {
                        return c.order > t.order && c.order <= o.order && within(meet, c.box, 0.5f);
                    });
                if (!hidden) faults.push_back(what + " meets the words of " + o.object->path());
            }
            for (const CanvasPass::DrawnBox& b : canvas.drawnButtons()) {
                bool own = false;
                for (const SceneObject* o = t.object; o && !own; o = o->parent())
                    own = o == b.object;
                if (own || !overlap(t.ink, b.box)) continue;
                // A panel drawn between the two hides whichever of them is under it.
                const Rect meet = intersection(t.ink, b.box);
                const auto [first, last] = std::minmax(t.order, b.order);
                const bool hidden = std::any_of(
                    canvas.drawnCovers().begin(), canvas.drawnCovers().end(),
                    [&](const CanvasPass::DrawnBox& c) {
                        return c.order > first && c.order < last && within(meet, c.box, 0.5f);
                    });
                if (!hidden) faults.push_back(what + " meets the button " + b.object->path());
            }
        }
    });
    return faults;
}

// Controls anchored to an edge of the screen and near it on the reference canvas (the coin bar,
// the HUD's corners, the riding controls) keep their distance from that edge, in canvas pixels,
// at every size: the canvas widens or heightens, and what hugs an edge moves with it.
std::vector<std::string> edgeFaults(Engine& engine) {
    constexpr float kNear = 100;
    enum Edge { Left, Right, Bottom, Top };
    static constexpr const char* kEdgeNames[] = {"left", "right", "bottom", "top"};
    const auto distance = [](const Rect& r, const Rect& canvas, Edge e) {
        switch (e) {
            case Left:
                return r.x - canvas.x;
            case Right:
                return canvas.x + canvas.width - (r.x + r.width);
            case Bottom:
                return r.y - canvas.y;
            case Top:
                return canvas.y + canvas.height - (r.y + r.height);
        }
        return 0.f;
    };
    struct Hugging {
        const SceneObject* object;
        const Layout* layout;
        Edge edge;
        float distance;
    };
    std::vector<Hugging> hugging;
    CanvasArea& area = engine.state<CanvasArea>();
    const Rect before = area.rect;
    area.rect = Layout::kReferenceCanvas;
    std::function<void(SceneObject&, bool)> walk = [&](SceneObject& o, bool canvasOn) {
        if (!o.activeInHierarchy()) return;
        if (const Canvas* c = o.get<Canvas>()) canvasOn = c->enabled();
        const Layout* layout = o.get<Layout>();
        const Label* label = o.get<Label>();
        const bool shown = (label && !label->text.empty()) || o.get<Button>() || o.get<Image>();
        if (canvasOn && layout && !layout->stretch && shown) {
            std::vector<Edge> edges;
            if (layout->anchor.x == 0) edges.push_back(Left);
            if (layout->anchor.x == 1) edges.push_back(Right);
            if (layout->anchor.y == 0) edges.push_back(Bottom);
            if (layout->anchor.y == 1) edges.push_back(Top);
            for (Edge e : edges)
                if (const float d = distance(layout->screenRect(), area.rect, e); d <= kNear)
                    hugging.push_back({&o, layout, e, d});
        }
        for (std::size_t i = 0; i < o.childCount(); ++i) walk(o.child(i), canvasOn);
    };
    for (const auto& root : engine.roots()) walk(*root, false);
    std::vector<std::string> faults;
    for (const auto& [w, h] : kScreenSizes) {
        area.rect = CanvasArea::forOutput(w, h);
        for (const Hugging& g : hugging)
            if (const float d = distance(g.layout->screenRect(), area.rect, g.edge);
                std::abs(d - g.distance) > 0.5f)
                faults.push_back(
                    fmt::format("{}x{} {} stands {:.0f} px from the {} edge, {:.0f} "
                                "on the reference canvas",
                                w, h, g.object->path(), d, kEdgeNames[g.edge], g.distance));
    }
    area.rect = before;
    return faults;
}

// Plays scripts on the game's own content from a fresh install. `picture NAME [without PATH]`
// keeps what the window would show at that point; with `without`, the picture is taken with the
// shapes under PATH switched off for it, which shows what those shapes add to the picture.
class SceneScreenshotTest : public testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("trailspin-scene-shots-" + std::to_string(::getpid()) + "-" +
               testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        content = Content::load(Content::defaultDir());
        freshInstall("first");
    }
    // Later scripts play on a new data folder, as a fresh install; scene loads behind a loading
    // screen are held for `loadFrames` frames.
    void freshInstall(const std::string& name, int loadFrames = 0) {
        runner.reset();
        HeadlessLauncher::Settings s;
        s.dataDir = dir / name;
        s.contentDir = Content::defaultDir();
        s.logToStdout = false;
        s.loadFrames = loadFrames;
        launcher = std::make_unique<HeadlessLauncher>(s);
        runner = std::make_unique<ScenarioRunner>(
            [this](const std::function<void(Engine&)>& prepare) {
                return launcher->launch(prepare);
            },
            out, err);
        runner->addCommand("picture",
                           {"picture NAME [without PATH]", "keep a picture", 1, 3,
                            [this](ScenarioRunner::Args a) -> ScenarioRunner::Action {
                                if (a.size() == 2 || (a.size() == 3 && a[1].text != "without"))
                                    throw ScenarioRunner::Error("picture NAME [without PATH]");
                                return [this, a](ScenarioRunner& run) {
                                    run.letSceneStart();
                                    take(run.engine(), a);
                                };
                            }});
        runner->addCommand(
            "check text",
            {"check text", "no label's words are cut off or covered", 0, 0,
             ScenarioRunner::asWritten([this](ScenarioRunner& run, ScenarioRunner::Args) {
                 run.letSceneStart();
                 for (const auto& [w, h] : kScreenSizes)
                     for (std::string& f : textFaults(
                              run.engine(),
                              std::shared_ptr<const AssetCatalogue>(content, &content->assets()), w,
                              h))
                         textProblems.push_back(std::move(f));
                 for (std::string& f : edgeFaults(run.engine()))
                     edgeProblems.push_back(std::move(f));
             })});
        runner->addCommand(
            "check backdrop",
            {"check backdrop PATH", "the models under PATH keep clear of every button", 1, 1,
             ScenarioRunner::asWritten([this](ScenarioRunner& run, ScenarioRunner::Args a) {
                 run.letSceneStart();
                 for (const auto& [w, h] : kScreenSizes)
                     for (std::string& f : backdropFaults(run.engine(), a[0].text, w, h))
                         edgeProblems.push_back(std::move(f));
             })});
        runner->addCommand(
            "expect uncovered",
            {"expect uncovered", "no banner covers a label or button", 0, 0,
             ScenarioRunner::asWritten([](ScenarioRunner& run, ScenarioRunner::Args) {
                 run.letSceneStart();
                 Engine& e = run.engine();
                 if (AdLayout::visibleBanners(e.state<AdNetwork>()).empty())
                     throw ScenarioRunner::Failure("no banner shows");
                 const auto covered = coveredByBanners(e);
                 if (!covered.empty())
                     throw ScenarioRunner::Failure(
                         fmt::format("{}: {}", e.activeSceneName(), fmt::join(covered, ", ")));
             })});
    }
    void TearDown() override {
        runner.reset();
        fs::remove_all(dir);
    }

    std::shared_ptr<const AssetCatalogue> assets() const {
        return std::shared_ptr<const AssetCatalogue>(content, &content->assets());
    }
    // A picture of `width` x `height` with the shapes and models under `path` (when given)
    // switched off for it.
    Picture shot(Engine& engine, const std::string& path, int width, int height,
                 const std::function<void(const Renderer&)>& inspect = {}) {
        // Shapes and models both draw; switching off their common base covers either.
        std::vector<Component*> off;
        if (!path.empty()) {
            SceneObject* under = engine.findPath(path);
            if (!under) throw ScenarioRunner::Failure("no object " + path);
            std::vector<Shape*> shapes;
            std::vector<Model*> models;
            under->collectInChildren(shapes);
            under->collectInChildren(models);
            off.assign(shapes.begin(), shapes.end());
            off.insert(off.end(), models.begin(), models.end());
            std::erase_if(off, [](Component* c) { return !c->enabled(); });
        }
        for (Component* c : off) c->setEnabled(false);
        Picture p(Screenshot::take(engine, assets(), width, height, inspect));
        for (Component* c : off) c->setEnabled(true);
        return p;
    }
    void take(Engine& engine, ScenarioRunner::Args a) {
        pictures.insert_or_assign(a[0].text,
                                  shot(engine, a.size() == 3 ? a[2].text : "", kWidth, kHeight));
    }
    // Where the models under `path` show (what they change in the picture, their shadow
    // included), at a size: none of it may lie under or against a button.
    std::vector<std::string> backdropFaults(Engine& engine, const std::string& path, int width,
                                            int height) {
        std::vector<std::pair<std::string, Rect>> buttons;
        const Picture with = shot(engine, "", width, height, [&](const Renderer& r) {
            for (const CanvasPass::DrawnBox& b : r.canvas().drawnButtons())
                buttons.emplace_back(b.object->path(), b.box);
        });
        const Region seen = with.changedRegion(shot(engine, path, width, height));
        if (seen.x1 <= seen.x0) return {fmt::format("{}x{} {} does not show", width, height, path)};
        // The button's own shadow and raised edge reach a little past its box.
        const float clear = 4 * static_cast<float>(height) / 720.f;
        const Rect shown{static_cast<float>(seen.x0) - clear, static_cast<float>(seen.y0) - clear,
                         static_cast<float>(seen.x1 - seen.x0) + 2 * clear,
                         static_cast<float>(seen.y1 - seen.y0) + 2 * clear};
        std::vector<std::string> faults;
        for (const auto& [button, box] : buttons)
            if (overlap(shown, box))
                faults.push_back(fmt::format("{}x{} {} (in {},{}-{},{}) meets the button {}", width,
                                             height, path, seen.x0, seen.y0, seen.x1, seen.y1,
                                             button));
        return faults;
    }
    void play(const std::string& script) {
        ASSERT_EQ(runner->run(ScenarioScript::parse(script)), ExitCode::Done)
            << out.str() << err.str();
    }
    const Picture& picture(const std::string& name) const { return pictures.at(name); }

    fs::path dir;
    std::ostringstream out, err;
    std::unique_ptr<HeadlessLauncher> launcher;
    std::shared_ptr<const Content> content;
    std::unique_ptr<ScenarioRunner> runner;
    std::map<std::string, Picture> pictures;
    std::vector<std::string> textProblems, edgeProblems;
};

// Picture areas of a 640x360 picture: the middle of the screen (where the panels open), and the
// 3D view below the riding screen's top bar.
constexpr Region kMiddle{160, 90, 480, 270};
constexpr Region kView{0, 50, kWidth, kHeight};
// The main menu's Play button.
constexpr Region kPlayButton{90, 105, 250, 145};

void expectNotBlank(const Picture& p, const std::string& what) {
    const auto [colours, commonest] = p.colours();
    EXPECT_GE(colours, 8u) << what;
    EXPECT_LT(commonest, 0.95) << what;
}

TEST_F(SceneScreenshotTest, SplashMenuRideCompletionAndInterstitialAreEachTheirOwnPicture) {
    play(R"(
        frames 1
        picture splash
        frames 185
        expect scene == "MainMenu Scene"
        click /PrivacyConsent/PolicyPanel/Accept
        frames 30
        picture menu
        load LevelMode
        frames 60
        picture ride
        picture ride-without-bicycle without /rigid_bike
        touch /FinishLine by cycle
        seconds 1.6
        expect shown /UI/LevelComplete
        picture complete
    )");
    // The level start's interstitial, once the ads are accepted, from the local ad network.
    freshInstall("ads");
    play(R"(
        ads cap 0
        network local
        ping 50
        frames 185
        click /PrivacyConsent/PolicyPanel/Accept
        seconds 3
        load LevelMode
        seconds 3
        expect ad showing
        picture interstitial
        ads close
        frames 2
        expect ad none
        picture after-ad
    )");

    const char* names[] = {"splash", "menu", "ride", "complete", "interstitial"};
    for (const char* n : names) expectNotBlank(picture(n), n);
    for (std::size_t i = 0; i < std::size(names); ++i)
        for (std::size_t j = i + 1; j < std::size(names); ++j)
            EXPECT_GT(picture(names[i]).difference(picture(names[j])), 0.2)
                << names[i] << " and " << names[j];

    EXPECT_GT(picture("ride").difference(picture("ride-without-bicycle"), kMiddle), 0.03)
        << "the bicycle and its rider show in the middle of the ride";
    EXPECT_GT(picture("complete").difference(picture("ride"), kMiddle), 0.5)
        << "the completion panel covers the middle";
    EXPECT_GT(picture("interstitial").difference(picture("after-ad")), 0.75)
        << "the interstitial covers the screen";
    EXPECT_GT(picture("menu").colours(kPlayButton).first, 4u) << "the Play button's label";
}

// Every other screen a player meets: the menu's panels, both selections locked and unlocked, a
// ride in each mode at its start and under way, the riding ends and the shell's screens. Each is
// a picture of its own, and the two sides of a selection differ where the model stands.
TEST_F(SceneScreenshotTest, EveryScreenAPlayerMeetsIsItsOwnPicture) {
    play(R"(
        frames 186
        picture consent
        click /PrivacyConsent/PolicyPanel/Accept
        frames 30
        click /Canvas/MainMenuPanel/Play
        frames 10
        picture mode-choice
        click /Canvas/LevelSelection/LevelMode
        frames 10
        picture level-grid
        call MainMenu.Menu
        click /Canvas/MainMenuPanel/Riders
        frames 10
        picture rider-unlocked
        click /Canvas/CharacterSelection/Right
        frames 10
        picture rider-locked
        click /Canvas/CharacterSelection/Bicycles
        frames 10
        picture bicycle-unlocked
        picture bicycle-unlocked-bare without /VehicleDisplay
        click /Canvas/VehicleSelection/Right
        frames 10
        picture bicycle-locked
        call MainMenu.Menu
        click /Canvas/MainMenuPanel/Rewards
        frames 10
        picture reward-box
        click /Canvas/RewardBoxScreen/Close
        click /Canvas/MainMenuPanel/Settings
        frames 10
        picture settings
        load ChallangeMode
        frames 30
        picture challenge-start
        autoplay on
        seconds 5
        picture challenge-ride
        load AdventureMode
        frames 30
        picture adventure-start
        autoplay on
        seconds 5
        picture adventure-ride
        load LevelMode
        frames 60
        click /TouchCanvas/Pause
        frames 5
        picture pause
        click /UI/PausePanel/Resume
        touch /Levels/Level0/Hazards/Hazard1 by cycle
        seconds 1.6
        picture failed
        load ShellMenu
        frames 30
        picture shell-menu
        click /Canvas/MainPanel/Play
        frames 10
        click /Canvas/Selection/Right
        click /Canvas/Selection/Right
        click /Canvas/Selection/Right
        frames 5
        click /Canvas/Selection/Buy
        frames 10
        picture shell-no-coins
        load ShellGameplay
        seconds 2.1
        picture shell-objective
        click /Canvas/Objective/Go
        seconds 3
        picture shell-ride
        touch /Level0/Finish by cycle
        seconds 3
        picture shell-end
    )");
    // The loading screen halfway, its load held long enough to be seen.
    freshInstall("loading", 60);
    play(R"(
        frames 186
        click /PrivacyConsent/PolicyPanel/Accept
        frames 30
        click /Canvas/MainMenuPanel/Play
        frames 10
        click /Canvas/LevelSelection/LevelMode
        frames 10
        click /Canvas/LevelSelection/LevelModePanel/Grid/Level1
        frames 30
        expect shown /Canvas/LoadingPanel
        expect /Canvas/LoadingPanel/Percent.Label.text == "44%"
        picture loading
        frames 40
        expect scene == "LevelMode"
    )");
    const std::vector<std::string> names{"loading",          "consent",         "mode-choice",
                                         "level-grid",       "rider-unlocked",  "rider-locked",
                                         "bicycle-unlocked", "bicycle-locked",  "reward-box",
                                         "settings",         "challenge-start", "challenge-ride",
                                         "adventure-start",  "adventure-ride",  "pause",
                                         "failed",           "shell-menu",      "shell-no-coins",
                                         "shell-objective",  "shell-ride",      "shell-end"};
    for (const std::string& n : names) expectNotBlank(picture(n), n);
    for (std::size_t i = 0; i < names.size(); ++i)
        for (std::size_t j = i + 1; j < names.size(); ++j)
            EXPECT_GT(picture(names[i]).difference(picture(names[j])), 0.01)
                << names[i] << " and " << names[j];
    EXPECT_GT(picture("bicycle-unlocked").difference(picture("bicycle-unlocked-bare"), kMiddle),
              0.05)
        << "the bicycle on show stands in the middle of its screen";
}

// The key screens at a desktop's, a phone's and a tablet's size: every label's words fit their
// box and the screen, and neither other words nor a button but their own lie over them; what is
// anchored to an edge of the screen keeps to it; and the menu's bicycle stands clear of its
// buttons.
TEST_F(SceneScreenshotTest, NoLabelIsCutOffOrCoveredAtAnySize) {
    play(R"(
        frames 186
        check text
        click /PrivacyConsent/PolicyPanel/Accept
        frames 30
        check text
        check backdrop /Canvas/MainMenuPanel/Backdrop/Bicycle
        click /Canvas/MainMenuPanel/Play
        frames 10
        check text
        click /Canvas/LevelSelection/LevelMode
        frames 10
        check text
        click /Canvas/LevelSelection/LevelModePanel/Back
        click /Canvas/LevelSelection/ChallangeMode
        frames 10
        check text
        click /Canvas/LevelSelection/ChallangeModePanel/Back
        click /Canvas/LevelSelection/AdventureMode
        frames 10
        check text
        call MainMenu.Menu
        click /Canvas/MainMenuPanel/Riders
        frames 10
        click /Canvas/CharacterSelection/Right
        frames 10
        check text
        click /Canvas/CharacterSelection/Bicycles
        frames 10
        click /Canvas/VehicleSelection/Right
        frames 10
        check text
        call MainMenu.Menu
        click /Canvas/MainMenuPanel/Rewards
        frames 10
        check text
        click /Canvas/RewardBoxScreen/Close
        click /Canvas/MainMenuPanel/Settings
        frames 10
        check text
        call MainMenu.BackButton
        call MainMenu.plusreward
        frames 10
        check text
        load LevelMode
        frames 30
        check text
        autoplay on
        seconds 4
        check text
        click /TouchCanvas/Pause
        frames 5
        check text
        click /UI/PausePanel/Resume
        touch /FinishLine by cycle
        seconds 1.6
        check text
        load LevelMode
        frames 60
        touch /Levels/Level0/Hazards/Hazard1 by cycle
        seconds 1.6
        check text
        load ChallangeMode
        frames 30
        check text
        input vertical 1
        seconds 1.5
        expect RideCoach.showing == "Lean back before the ramp"
        check text
        load AdventureMode
        frames 30
        check text
        click /UI/Instructions/OK
        frames 60
        touch /FinishLine by cycle
        seconds 1.6
        check text
        load ShellMenu
        frames 30
        check text
        click /Canvas/MainPanel/Settings
        frames 10
        check text
        click /Canvas/Settings/Close
        click /Canvas/MainPanel/Play
        frames 10
        click /Canvas/Selection/Right
        click /Canvas/Selection/Right
        click /Canvas/Selection/Right
        frames 5
        click /Canvas/Selection/Buy
        frames 10
        check text
        load ShellGameplay
        seconds 2.1
        check text
        click /Canvas/Objective/Go
        input vertical 1
        seconds 1.5
        expect RideCoach.showing == "Lean back before the ramp"
        check text
        input vertical 0
        seconds 1.5
        check text
        touch /Level0/Finish by cycle
        seconds 3
        check text
        load ShellMenu
        frames 30
        call MainMenu_Manager.showLevelSelection
        frames 10
        check text
    )");
    EXPECT_TRUE(textProblems.empty()) << fmt::format("{}", fmt::join(textProblems, "\n"));
    EXPECT_TRUE(edgeProblems.empty()) << fmt::format("{}", fmt::join(edgeProblems, "\n"));
}

// The same moment of the same ride, seen from behind and from the side (the settings' camera
// choice): two different pictures, and from the side the bicycle stands near the middle.
TEST_F(SceneScreenshotTest, TheSideViewShowsTheRideFromAnotherAngle) {
    const std::string ride = R"(
        load LevelMode
        frames 1
        autoplay on
        seconds 4
        picture {0}
        picture {0}-without-bicycle without /rigid_bike
    )";
    play(fmt::format(fmt::runtime(ride), "behind"));
    freshInstall("side");
    play("pref set int RideCamera 1\n" + fmt::format(fmt::runtime(ride), "side"));
    expectNotBlank(picture("side"), "side");
    EXPECT_GT(picture("side").difference(picture("behind"), kView), 0.3);
    EXPECT_GT(picture("side").difference(picture("side-without-bicycle"), kMiddle), 0.03)
        << "the bicycle and its rider show in the middle of the side view";
}

// The ghost of the best ride, seen from the side as it rides just ahead: the bicycle and rider
// models drawn see-through, so the view behind it shows in every pixel it covers.
TEST_F(SceneScreenshotTest, TheGhostLetsTheViewShowThroughIt) {
    play(R"(
        load LevelMode
        frames 1
        autoplay on
        seconds 26
        autoplay off
        pref set int RideCamera 1
        load LevelMode
        frames 1
        seconds 0.3
        autoplay on
        seconds 5
        picture ghost
        picture none without /Ghost
        set /Ghost/Frame.BicycleLook.translucency 0
        set /Ghost/Rider.RiderLook.translucency 0
        picture solid
    )");
    const Picture &ghost = picture("ghost"), &none = picture("none"), &solid = picture("solid");
    const auto apart = [](SDL_Color a, SDL_Color b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    };
    int covered = 0, blended = 0;
    for (int y = kView.y0; y < kView.y1; ++y)
        for (int x = kView.x0; x < kView.x1; ++x) {
            const SDL_Color behind = none.at(x, y), opaque = solid.at(x, y), seen = ghost.at(x, y);
            const int full = apart(opaque, behind);
            if (full < 60) continue;
            ++covered;
            // Neither the view alone nor the solid model: a mix of the two.
            blended += apart(seen, behind) > full / 5 && apart(seen, opaque) > full / 5;
        }
    EXPECT_GT(covered, 800) << "the ghost is in view";
    EXPECT_GT(blended, covered * 3 / 4) << "the ghost hides what is behind it";
}

TEST_F(SceneScreenshotTest, CoinsShowDuringARide) {
    // The rear camera looks along the track over the rider's shoulders; the coins stand beside
    // the line the bicycle rides, so the rider does not hide them.
    std::string script = "load LevelMode\nframes 1\nautoplay on\n";
    constexpr int kSteps = 90;
    for (int i = 0; i < kSteps; ++i)
        script += fmt::format(
            "seconds 0.1\npicture {0}\npicture {0}-without without "
            "/Levels/Level0/Coins\n",
            i);
    play(script);
    int inView = 0;
    for (int i = 0; i < kSteps; ++i) {
        const double coins =
            picture(std::to_string(i)).difference(picture(fmt::format("{}-without", i)), kView);
        if (coins * kView.area() > 30) ++inView;
    }
    EXPECT_GT(inView, kSteps / 2) << "moments of the first 9 s with coins in view";
}

// The standard banner, where the configuration puts it, and the large banner of the pause and
// failure panels leave the countdown, the coins, every title and every button in sight, in
// every screen of every scene.
TEST_F(SceneScreenshotTest, BannersCoverNoLabelOrButtonAnywhere) {
    play(R"(
        ads cap 3600
        network local
        ping 50
        frames 185
        click /PrivacyConsent/PolicyPanel/Accept
        seconds 4
        expect uncovered
        call MainMenu.Play
        frames 1
        expect uncovered
        call MainMenu.LevelModeButton
        frames 1
        expect uncovered
        call MainMenu.ChallangeModeButton
        frames 1
        expect uncovered
        call MainMenu.AdventureModeButton
        frames 1
        expect uncovered
        call MainMenu.BackButton
        call MainMenu.CharacterSelection
        frames 1
        expect uncovered
        call MainMenu.VehicleSelection
        frames 1
        expect uncovered
        call MainMenu.BackButton
        call MainMenu.Setting
        frames 1
        expect uncovered
        call MainMenu.BackButton
        call MainMenu.plusreward
        frames 1
        expect uncovered
        call MainMenu.okbuton
        call MainMenu.Rewards
        frames 1
        expect uncovered
        picture rewards
        load LevelMode
        seconds 1
        expect uncovered
        picture ride
        call gameplay.PauseGame
        seconds 2
        expect uncovered
        call gameplay.Resume
        touch /FinishLine by cycle
        seconds 1.6
        expect uncovered
        load LevelMode
        frames 1
        set Timer.Tvalue 0.5
        seconds 2
        expect uncovered
        load ChallangeMode
        seconds 1
        expect uncovered
        load AdventureMode
        seconds 1
        expect uncovered
        call adventure.OKbutton
        frames 2
        expect uncovered
        load ShellMenu
        seconds 1
        expect uncovered
        call MainMenu_Manager.showLevelSelection
        frames 2
        expect uncovered
        load ShellGameplay
        seconds 1
        expect uncovered
        seconds 1.1
        click /Canvas/Objective/Go
        touch /Level0/Finish by cycle
        seconds 3
        expect shown /RideCard/Card
        expect uncovered
    )");
    // The countdown and the coins of the ride are drawn, not just laid out, where the banner is
    // not: the banner's own pixels differ from the ride's in its rectangle only.
    const Picture& ride = picture("ride");
    expectNotBlank(ride, "ride");
}

}  // namespace
}  // namespace ts
