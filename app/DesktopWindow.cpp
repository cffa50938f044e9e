/*
 * Opens an SDL window with its renderer and sound, feeds its events to an engine and draws the
 * engine's frames. handleEvents() polls SDL and routes keys to the engine's input, pointers to
 * pointers_ and window changes to the app and clock; present() updates the sound, draws and paces
 * the frame. A player loop calls these itself, while attach() makes scriptFrame() call them from
 * the engine's main queue. The push functions and close() queue synthetic SDL events, which come
 * back through handleEvents() like real ones. Once closed_ is set it stays set, and no more events
 * are polled.
 */
#include "app/DesktopWindow.h"

#include <algorithm>
#include <cmath>
#include <iostream>

#include "engine/core/Engine.h"
#include "engine/render/CanvasViewport.h"
#include "engine/scene/Content.h"
#include "engine/services/App.h"
#include "engine/services/Input.h"
#include "engine/services/MainQueue.h"

namespace ts {
namespace {

// Frame pacing when the renderer does not wait for the display's refresh.
constexpr Uint32 kFrameMillis = 16;

}  // namespace

// The hint keeps SDL from also making mouse events out of touches, which would make one finger act
// as two pointers. If SDL_Init fails, the throw leaves the object unbuilt and its destructor does
// not run.
DesktopWindow::Sdl::Sdl() {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw NoDisplay(std::string("no window can be opened: ") + SDL_GetError());
}

// sdl_ is the first member declared, so it is destroyed after the others. That also holds when the
// window's constructor throws halfway: whatever was created is destroyed before SDL_Quit().
DesktopWindow::Sdl::~Sdl() {
    SDL_Quit();
}

// assets_ points into the content and shares ownership with content_, so holding it keeps the
// whole Content alive. It is built from content_, which therefore has to stay declared before it,
// and the content passed in must not be null.
DesktopWindow::DesktopWindow(const Settings& s, std::shared_ptr<const Content> content)
    : content_(std::move(content)), assets_(content_, &content_->assets()) {
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (s.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_.reset(SDL_CreateWindow("Trailspin", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   s.width, s.height, flags));
    if (!window_) throw NoDisplay(std::string("no window can be opened: ") + SDL_GetError());
    // SDL reads this hint when a texture is created, so it is set before anything can make one.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    sdlRenderer_.reset(SDL_CreateRenderer(window_.get(), -1,
                                          SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    // Without an accelerated renderer the window falls back to drawing in software. That request
    // does not ask for vsync, so present() may have to pace the frames itself.
    if (!sdlRenderer_)
        sdlRenderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!sdlRenderer_)
        throw NoDisplay(std::string("the window cannot be drawn in: ") + SDL_GetError());
    renderer_ = std::make_unique<Renderer>(*sdlRenderer_, assets_);
    audio_ = std::make_unique<DesktopAudio>(assets_);

    std::string problem;
    keys_ = DesktopKeyMap::loadOrCreate(s.dataDir / DesktopKeyMap::kFileName, problem);
    if (!problem.empty()) std::cerr << "trailspin: " << problem << std::endl;
    if (!renderer_->textError().empty())
        std::cerr << "trailspin: " << renderer_->textError() << std::endl;
    // Missing sound is reported but does not stop the game. An empty error means that the audio
    // subsystem failed before open() was tried, so the reason comes from SDL.
    if (!s.mute) {
        std::string error;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || !audio_->open(error))
            std::cerr << "trailspin: playing without sound: "
                      << (error.empty() ? SDL_GetError() : error.c_str()) << std::endl;
    }
    // Asks the renderer what it really got, because the vsync requested above may not have been
    // granted.
    SDL_RendererInfo info{};
    vsync_ = SDL_GetRendererInfo(sdlRenderer_.get(), &info) == 0 &&
             (info.flags & SDL_RENDERER_PRESENTVSYNC);
    frameStarted_ = SDL_GetTicks();
}

// Sound stops before the drawing and the window go, and those before SDL itself.
DesktopWindow::~DesktopWindow() {
    audio_.reset();
    renderer_.reset();
    sdlRenderer_.reset();
    window_.reset();
}

// Events give window coordinates, but the viewport works in output pixels. With a window 1280 wide
// and an output 2560 wide, x = 100 becomes 200 before the change to canvas coordinates. A window
// size of zero uses a scale of 1, which avoids a division by zero.
Vec2 DesktopWindow::canvasPoint(float x, float y) const {
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(window_.get(), &ww, &wh);
    SDL_GetRendererOutputSize(sdlRenderer_.get(), &ow, &oh);
    const float sx = ww > 0 ? float(ow) / float(ww) : 1, sy = wh > 0 ? float(oh) / float(wh) : 1;
    return CanvasViewport(ow, oh).toCanvas({x * sx, y * sy});
}

void DesktopWindow::toggleFullscreen() {
    const bool full = SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window_.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

// Keys and buttons let go while another window has the focus may send no event here, so everything
// is released now or it would stay held. The pause is posted to the main queue instead of being
// run in the middle of event polling.
void DesktopWindow::focusLost(Engine& engine) {
    pointers_.releaseAll();
    for (std::size_t i = 0; i < kKeyCount; ++i) engine.input().setHeld(static_cast<Key>(i), false);
    engine.mainQueue().post([&engine] { DesktopGameLink::pauseActiveMode(engine); });
}

void DesktopWindow::keyDown(Engine& engine, const SDL_KeyboardEvent& e) {
    const auto key = keys_.keyFor(e.keysym.sym);
    // Keyboard auto-repeat is dropped, so holding a key calls press() once and F11 does not flip
    // the window back and forth.
    if (!key || e.repeat) return;
    Input& input = engine.input();
    input.press(*key);
    input.setHeld(*key, true);
    switch (*key) {
        case Key::F11:
            toggleFullscreen();
            break;
        case Key::Space:
            engine.mainQueue().post([&engine] { DesktopGameLink::pressDirectionToggle(engine); });
            break;
        default:
            break;
    }
}

void DesktopWindow::pointerEvent(Engine& engine, const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Mouse events that SDL derives from touches are skipped, as the finger events already
            // cover them.
            if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID) return;
            const Vec2 p = canvasPoint(float(e.button.x), float(e.button.y));
            if (e.type == SDL_MOUSEBUTTONDOWN)
                pointers_.down(engine, DesktopPointers::kMouse, p);
            else
                pointers_.up(engine, DesktopPointers::kMouse, p);
            return;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                pointers_.move(engine, DesktopPointers::kMouse,
                               canvasPoint(float(e.motion.x), float(e.motion.y)));
            return;
        default: {
            // Finger positions are fractions of the window, while canvasPoint() takes window
            // coordinates: 0.5 across a window 1280 wide is 640.
            int ww = 0, wh = 0;
            SDL_GetWindowSize(window_.get(), &ww, &wh);
            const Vec2 p = canvasPoint(e.tfinger.x * float(ww), e.tfinger.y * float(wh));
            const long long id = static_cast<long long>(e.tfinger.fingerId);
            if (e.type == SDL_FINGERDOWN)
                pointers_.down(engine, id, p);
            else if (e.type == SDL_FINGERUP)
                pointers_.up(engine, id, p);
            else
                pointers_.move(engine, id, p);
        }
    }
}

bool DesktopWindow::handleEvents(Engine& engine) {
    // present() measures the frame from here, so time spent on events and game logic counts
    // towards it.
    frameStarted_ = SDL_GetTicks();
    SDL_Event e;
    // The loop ends at a quit event and leaves the events behind it in the queue.
    while (!closed_ && SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                closed_ = true;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) focusLost(engine);
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                    engine.clock().resetWallReference();
                // Passes on the window's size, the same measure attach() sets at the start, and
                // not the renderer's output pixels.
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    engine.app().setScreenSize(e.window.data1, e.window.data2);
                break;
            case SDL_KEYDOWN:
                keyDown(engine, e.key);
                break;
            case SDL_KEYUP:
                if (const auto key = keys_.keyFor(e.key.keysym.sym))
                    engine.input().setHeld(*key, false);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
            case SDL_MOUSEMOTION:
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP:
                pointerEvent(engine, e);
                break;
            default:
                break;
        }
    }
    return !closed_;
}

void DesktopWindow::applyRidingKeys(Engine& engine) {
    link_.applyRidingKeys(engine, engine.input());
}

void DesktopWindow::present(Engine& engine) {
    audio_->update(engine);
    // Sound is updated before this test, so it carries on while the window is minimised. The delay
    // keeps the loop from spinning when there is no drawing to wait for.
    if (SDL_GetWindowFlags(window_.get()) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) {
        SDL_Delay(kFrameMillis * 2);
        return;
    }
    renderer_->draw(engine);
    SDL_RenderPresent(sdlRenderer_.get());
    // A frame that took 5 ms waits 11 more. The comparison must come before the subtraction below,
    // which would wrap to a huge delay for a frame over 16 ms. The unsigned difference stays right
    // when the tick counter wraps.
    if (!vsync_)
        if (const Uint32 spent = SDL_GetTicks() - frameStarted_; spent < kFrameMillis)
            SDL_Delay(kFrameMillis - spent);
}

void DesktopWindow::publishKeyNames(Engine& engine) const {
    keys_.publishNames(engine.input());
}

void DesktopWindow::attach(Engine& engine) {
    pointers_.releaseAll();
    publishKeyNames(engine);
    int w = 0, h = 0;
    SDL_GetWindowSize(window_.get(), &w, &h);
    engine.app().setScreenSize(w, h);
    // The posted call holds this window and the engine by address, so both must still exist
    // whenever the queue runs it.
    engine.mainQueue().post([this, &engine] { scriptFrame(engine); });
}

// Runs where the engine takes input, at the start of each of a script's frames: the frame
// before it is drawn, and the events that came since reach the game in this one.
void DesktopWindow::scriptFrame(Engine& engine) {
    // Posts itself again before the closed check, so the chain goes on after a close, with later
    // calls returning at once.
    engine.mainQueue().post([this, &engine] { scriptFrame(engine); });
    if (closed_) return;
    present(engine);
    // After a close() asked for by the script, the frame goes on quietly instead of throwing.
    if (!handleEvents(engine) && !closeAsked_)
        throw Closed("the window was closed before the script ended");
    applyRidingKeys(engine);
}

// The reverse of canvasPoint(): from the canvas to output pixels, then to window coordinates, so
// that the click lands on the same canvas point when its event is handled.
void DesktopWindow::pushClick(Vec2 canvasPoint) {
    int ow = 0, oh = 0, ww = 0, wh = 0;
    SDL_GetRendererOutputSize(sdlRenderer_.get(), &ow, &oh);
    SDL_GetWindowSize(window_.get(), &ww, &wh);
    const Vec2 out = CanvasViewport(ow, oh).toWindow(canvasPoint);
    // Events carry window coordinates, which differ from the drawing's pixels on dense screens.
    const float sx = ow > 0 ? float(ww) / float(ow) : 1, sy = oh > 0 ? float(wh) / float(oh) : 1;
    SDL_Event e{};
    e.button.windowID = SDL_GetWindowID(window_.get());
    e.button.button = SDL_BUTTON_LEFT;
    e.button.clicks = 1;
    // A layout placed far off the canvas must not overflow the event's integers.
    const auto coordinate = [](float v) {
        // NaN would pass through the clamp, and converting it to an integer is undefined, so
        // values that are not finite become 0.
        return std::isfinite(v) ? static_cast<Sint32>(std::clamp(v, -1e6f, 1e6f)) : 0;
    };
    e.button.x = coordinate(out.x * sx);
    e.button.y = coordinate(out.y * sy);
    // The zeroed event leaves the mouse id at 0, which pointerEvent() does not take for a touch.
    for (Uint32 type : {Uint32(SDL_MOUSEBUTTONDOWN), Uint32(SDL_MOUSEBUTTONUP)}) {
        e.type = type;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.timestamp = SDL_GetTicks();
        SDL_PushEvent(&e);
    }
}

// The zeroed repeat field lets keyDown() accept the event. Down and up are normally polled in the
// same handleEvents() call, so the key is no longer held by the time applyRidingKeys() runs.
bool DesktopWindow::pushKey(Key key) {
    const auto code = keys_.codeFor(key);
    if (!code) return false;
    SDL_Event e{};
    e.key.windowID = SDL_GetWindowID(window_.get());
    e.key.keysym.sym = *code;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(*code);
    for (Uint32 type : {Uint32(SDL_KEYDOWN), Uint32(SDL_KEYUP)}) {
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.timestamp = SDL_GetTicks();
        SDL_PushEvent(&e);
    }
    return true;
}

// Only the event is made; the window keeps its real focus, so no focus gain follows from this
// call.
void DesktopWindow::pushFocusLoss() {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(window_.get());
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    e.window.timestamp = SDL_GetTicks();
    SDL_PushEvent(&e);
}

void DesktopWindow::close() {
    // Set before the event is queued, so that scriptFrame() can tell this close from one made by
    // the user.
    closeAsked_ = true;
    SDL_Event e{};
    e.type = SDL_QUIT;
    e.quit.timestamp = SDL_GetTicks();
    SDL_PushEvent(&e);
}

}  // namespace ts
