#pragma once
// The desktop's window onto a running game: SDL's video for the length of its life, the window,
// its drawing, sound, and what its mouse, touch and keyboard events do to the game. The frame
// loop belongs to whoever drives the engine: the desktop player's own loop, or a scenario script
// that hands each engine it launches to attach(), which takes the window's events and draws it
// once a frame. Losing the focus pauses the riding mode and lets go of everything held; getting
// it back drops the time that passed meanwhile, so the next frame's delta stays small.
#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "app/DesktopAudio.h"
#include "app/DesktopGameLink.h"
#include "app/DesktopKeyMap.h"
#include "app/DesktopPointers.h"
#include "engine/core/Vec2.h"
#include "engine/render/Renderer.h"

namespace ts {

class Content;
class Engine;

class DesktopWindow {
  public:
    /// No window can be opened (no display, no video driver); nothing has started yet.
    class NoDisplay : public std::runtime_error {
      public:
        using std::runtime_error::runtime_error;
    };
    /// The window was closed while a script still had steps to play.
    class Closed : public std::runtime_error {
      public:
        using std::runtime_error::runtime_error;
    };
    struct Settings {
        /// Folder of keys.json.
        std::filesystem::path dataDir;
        /// Size in pixels.
        int width = 1280;
        int height = 720;
        bool fullscreen = false;
        /// No sound device is opened at all.
        bool mute = false;
    };

    /// Opens the window; throws NoDisplay.
    DesktopWindow(const Settings& settings, std::shared_ptr<const Content> content);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    /// Tells `engine` which keyboard keys the player's key map binds, for what it shows; once
    /// for each engine the window's keys drive (attach() does it itself).
    void publishKeyNames(Engine& engine) const;
    /// Hands the window's pending events to `engine`; false once the window has been closed.
    bool handleEvents(Engine& engine);
    /// Sets the bicycle's riding input from the held keys, before the frame runs.
    void applyRidingKeys(Engine& engine);
    /// After a frame: passes on its sounds, draws it and shows it, then waits out the rest of
    /// the frame's time unless the display paces the frames. Nothing is drawn while minimised.
    void present(Engine& engine);

    /// Lets a script's engine run in the window: every one of its frames first takes the
    /// window's events (a close that was not asked for with close() throws Closed out of that
    /// frame), then draws the frame before it. Drops what pointers held in an earlier engine.
    void attach(Engine& engine);
    /// A left-button click (down, then up) at a point of the reference canvas, queued as real
    /// events for the window's next frame.
    void pushClick(Vec2 canvasPoint);
    /// Queues the window's close (as the close button would), for the next frame.
    void close();
    /// A key going down and up on the first keyboard key bound to `key`, queued as real events
    /// for the window's next frame; false when no keyboard key is bound to it.
    bool pushKey(Key key);
    /// The window losing the focus (the player switched to another window), queued as a real
    /// event for its next frame.
    void pushFocusLoss();

  private:
    Vec2 canvasPoint(float x, float y) const;
    void toggleFullscreen();
    void focusLost(Engine& engine);
    void keyDown(Engine& engine, const SDL_KeyboardEvent& e);
    void pointerEvent(Engine& engine, const SDL_Event& e);
    void scriptFrame(Engine& engine);

    struct Sdl {
        Sdl();
        ~Sdl();
        Sdl(const Sdl&) = delete;
        Sdl& operator=(const Sdl&) = delete;
    };
    struct WindowDeleter {
        void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
    };
    struct RendererDeleter {
        void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
    };

    Sdl sdl_;
    std::unique_ptr<SDL_Window, WindowDeleter> window_;
    std::unique_ptr<SDL_Renderer, RendererDeleter> sdlRenderer_;
    std::shared_ptr<const Content> content_;
    std::shared_ptr<const AssetCatalogue> assets_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<DesktopAudio> audio_;
    DesktopKeyMap keys_ = DesktopKeyMap::defaults();
    DesktopPointers pointers_;
    DesktopGameLink link_;
    bool vsync_ = false;
    bool closeAsked_ = false;
    bool closed_ = false;
    std::uint32_t frameStarted_ = 0;
};

}  // namespace ts
