#include "app/DesktopFrontEnd.h"

#include <SDL.h>

#include <iostream>
#include <memory>

#include "app/DesktopAudio.h"
#include "app/DesktopGameLink.h"
#include "app/DesktopKeyMap.h"
#include "app/DesktopPointers.h"
#include "app/RunSetup.h"
#include "app/SceneLoading.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/CanvasViewport.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Content.h"
#include "engine/services/App.h"
#include "engine/services/Input.h"
#include "engine/services/MainQueue.h"

namespace ts {
namespace {

// Longest frame delta on the wall clock, in seconds.
constexpr double kMaxDelta = 0.1;
// Frame pacing when the renderer does not wait for the display's refresh.
constexpr Uint32 kFrameMillis = 16;

struct WindowDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
struct RendererDeleter {
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};

// SDL's subsystems for the length of a run.
class SdlSession {
  public:
    SdlSession() {
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
            throw DesktopFrontEnd::NoDisplay(std::string("no window can be opened: ") +
                                             SDL_GetError());
    }
    ~SdlSession() { SDL_Quit(); }
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;
};

// The game on the wall clock, with its preferences in the data folder and web pages opened in
// the desktop's browser.
std::unique_ptr<Engine> launch(const DesktopFrontEnd::Settings& s, const Content& content) {
    Engine::Options options;
    options.virtualClock = false;
    options.maxDelta = kMaxDelta;
    options.seed = s.seed;
    options.prefs = PreferenceStore::openFile(s.dataDir / "prefs.sqlite");
    auto engine = std::make_unique<Engine>(std::move(options));
    engine->log().addSink(Log::stdoutSink());
    engine->app().setUrlMode(App::UrlMode::Desktop);
    engine->app().setScreenSize(s.width, s.height);
    prepareRun(*engine, content, RunOptions{s.dataDir, true});
    loadSceneAtOnce(*engine, s.start);
    return engine;
}

class Player {
  public:
    Player(const DesktopFrontEnd::Settings& s, SDL_Window& window, SDL_Renderer& sdl,
           std::shared_ptr<const Content> content)
        : settings_(s),
          window_(window),
          sdl_(sdl),
          content_(std::move(content)),
          assets_(content_, &content_->assets()),
          renderer_(sdl, assets_),
          audio_(assets_) {
        std::string problem;
        keys_ = DesktopKeyMap::loadOrCreate(s.dataDir / DesktopKeyMap::kFileName, problem);
        if (!problem.empty()) std::cerr << "trailspin: " << problem << std::endl;
        if (!renderer_.textError().empty())
            std::cerr << "trailspin: " << renderer_.textError() << std::endl;
        if (!s.mute) {
            std::string error;
            if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || !audio_.open(error))
                std::cerr << "trailspin: playing without sound: "
                          << (error.empty() ? SDL_GetError() : error.c_str()) << std::endl;
        }
        SDL_RendererInfo info{};
        vsync_ = SDL_GetRendererInfo(&sdl, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
        engine_ = launch(s, *content_);
    }

    int run() {
        for (long long frame = 0; !settings_.frames || frame < *settings_.frames; ++frame) {
            const Uint32 started = SDL_GetTicks();
            if (!handleEvents()) break;
            link_.applyRidingKeys(*engine_, engine_->input());
            engine_->runFrame();
            audio_.update(*engine_);
            if (engine_->app().quitRequested()) break;
            if (SDL_GetWindowFlags(&window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) {
                SDL_Delay(kFrameMillis * 2);
                continue;
            }
            renderer_.draw(*engine_);
            SDL_RenderPresent(&sdl_);
            if (!vsync_)
                if (const Uint32 spent = SDL_GetTicks() - started; spent < kFrameMillis)
                    SDL_Delay(kFrameMillis - spent);
        }
        return 0;
    }

  private:
    // A window pixel (as events give it) on the reference canvas.
    Vec2 canvasPoint(float x, float y) const {
        int ww = 0, wh = 0, ow = 0, oh = 0;
        SDL_GetWindowSize(&window_, &ww, &wh);
        SDL_GetRendererOutputSize(&sdl_, &ow, &oh);
        const float sx = ww > 0 ? float(ow) / float(ww) : 1,
                    sy = wh > 0 ? float(oh) / float(wh) : 1;
        return CanvasViewport(ow, oh).toCanvas({x * sx, y * sy});
    }

    void toggleFullscreen() {
        const bool full = SDL_GetWindowFlags(&window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
        SDL_SetWindowFullscreen(&window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    }

    void focusLost() {
        pointers_.releaseAll();
        for (std::size_t i = 0; i < kKeyCount; ++i)
            engine_->input().setHeld(static_cast<Key>(i), false);
        engine_->mainQueue().post(
            [&engine = *engine_] { DesktopGameLink::pauseActiveMode(engine); });
    }

    void keyDown(const SDL_KeyboardEvent& e) {
        const auto key = keys_.keyFor(e.keysym.sym);
        if (!key || e.repeat) return;
        Input& input = engine_->input();
        input.press(*key);
        input.setHeld(*key, true);
        Engine& engine = *engine_;
        switch (*key) {
            case Key::F11:
                toggleFullscreen();
                break;
            case Key::Space:
                engine.mainQueue().post(
                    [&engine] { DesktopGameLink::pressDirectionToggle(engine); });
                break;
            case Key::P:
                engine.mainQueue().post([&engine] { DesktopGameLink::pauseActiveMode(engine); });
                break;
            default:
                break;
        }
    }

    bool handleEvents() {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT:
                    return false;
                case SDL_WINDOWEVENT:
                    if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) focusLost();
                    if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                        engine_->clock().resetWallReference();
                    if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                        engine_->app().setScreenSize(e.window.data1, e.window.data2);
                    break;
                case SDL_KEYDOWN:
                    keyDown(e.key);
                    break;
                case SDL_KEYUP:
                    if (const auto key = keys_.keyFor(e.key.keysym.sym))
                        engine_->input().setHeld(*key, false);
                    break;
                case SDL_MOUSEBUTTONDOWN:
                    if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                        pointers_.down(*engine_, DesktopPointers::kMouse,
                                       canvasPoint(float(e.button.x), float(e.button.y)));
                    break;
                case SDL_MOUSEMOTION:
                    if (e.motion.which != SDL_TOUCH_MOUSEID)
                        pointers_.move(*engine_, DesktopPointers::kMouse,
                                       canvasPoint(float(e.motion.x), float(e.motion.y)));
                    break;
                case SDL_MOUSEBUTTONUP:
                    if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                        pointers_.up(*engine_, DesktopPointers::kMouse,
                                     canvasPoint(float(e.button.x), float(e.button.y)));
                    break;
                case SDL_FINGERDOWN:
                case SDL_FINGERMOTION:
                case SDL_FINGERUP: {
                    int ww = 0, wh = 0;
                    SDL_GetWindowSize(&window_, &ww, &wh);
                    const Vec2 p = canvasPoint(e.tfinger.x * float(ww), e.tfinger.y * float(wh));
                    const long long id = static_cast<long long>(e.tfinger.fingerId);
                    if (e.type == SDL_FINGERDOWN)
                        pointers_.down(*engine_, id, p);
                    else if (e.type == SDL_FINGERUP)
                        pointers_.up(*engine_, id, p);
                    else
                        pointers_.move(*engine_, id, p);
                    break;
                }
                default:
                    break;
            }
        }
        return true;
    }

    const DesktopFrontEnd::Settings& settings_;
    SDL_Window& window_;
    SDL_Renderer& sdl_;
    std::shared_ptr<const Content> content_;
    std::shared_ptr<const AssetCatalogue> assets_;
    Renderer renderer_;
    DesktopAudio audio_;
    DesktopKeyMap keys_ = DesktopKeyMap::defaults();
    DesktopPointers pointers_;
    DesktopGameLink link_;
    bool vsync_ = false;
    // Last: the game goes first, while the window and sound it was shown through remain.
    std::unique_ptr<Engine> engine_;
};

}  // namespace

DesktopFrontEnd::DesktopFrontEnd(Settings settings) : settings_(std::move(settings)) {}

int DesktopFrontEnd::run() {
    SdlSession sdl;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    std::unique_ptr<SDL_Window, WindowDeleter> window(
        SDL_CreateWindow("Trailspin", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         settings_.width, settings_.height, flags));
    if (!window) throw NoDisplay(std::string("no window can be opened: ") + SDL_GetError());
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    std::unique_ptr<SDL_Renderer, RendererDeleter> renderer(
        SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    if (!renderer) renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!renderer) throw NoDisplay(std::string("the window cannot be drawn in: ") + SDL_GetError());
    Player player(settings_, *window, *renderer, Content::load(settings_.contentDir));
    return player.run();
}

}  // namespace ts
