#pragma once
// Draws frames of the running world into an SDL renderer: the 3D view through the active camera
// (or a plain background when there is none), the UI canvases over it, then the toasts. It
// reads the engine's models only; what the game's components do shows through them.
#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/CanvasPass.h"
#include "engine/render/FrameTexture.h"
#include "engine/render/ScenePass.h"
#include "engine/render/TextCache.h"

namespace ts {

class AssetCatalogue;
class Engine;

class Renderer {
  public:
    /// Background of scenes without a camera (menus, the splash).
    static constexpr Color kBackground{0.07f, 0.09f, 0.12f, 1};

    /// Draws through `renderer` (not owned; it must outlive this). `assets` gives the UI theme,
    /// the sprites' styles, sky materials and the fonts (may be null: plain colours and the
    /// system's DejaVu font).
    Renderer(SDL_Renderer& renderer, std::shared_ptr<const AssetCatalogue> assets);

    /// Draws one frame over the renderer's whole output; the caller presents or reads it.
    void draw(Engine& engine);
    /// Why text cannot be drawn, if so (empty while all is well).
    const std::string& textError() const { return text_.error(); }
    /// The 3D pass, for what it drew last.
    const ScenePass& scene() const { return scene_; }

    /// The candidate files of the fonts the asset catalogue names "Default" (body text),
    /// "Bold", "Display" and "Icons", each a "file" or a list of "files" tried in order.
    static TextCache::FontFiles fontFiles(const AssetCatalogue* assets);
    /// The 2D pass, for what it drew last.
    const CanvasPass& canvas() const { return canvas_; }

  private:
    SDL_Renderer& renderer_;
    FrameTexture frame_;
    TextCache text_;
    ScenePass scene_;
    CanvasPass canvas_;
};

}  // namespace ts
