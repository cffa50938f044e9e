#pragma once
// The UI drawn over the 3D view: every canvas's images (tinted by their sprite's colour, filled
// in part for bars and spinners), labels, buttons with their pressed and disabled looks and
// toggles with their state; then the local ad network's banners and full-screen ad (see
// AdLayout), then the toasts. Layout rectangles of the 1280x720 reference canvas
// are letterboxed into the output (see CanvasViewport).
#include <SDL.h>

#include <memory>
#include <span>
#include <string>
#include <unordered_map>

#include "engine/core/Color.h"
#include "engine/render/CanvasOrder.h"
#include "engine/render/CanvasViewport.h"
#include "engine/render/TextCache.h"

namespace ts {

class AssetCatalogue;
class Engine;
class Image;
class Label;

class CanvasPass {
  public:
    /// Looks of a button that cannot be clicked: its colour halfway to grey, less opaque.
    static constexpr float kDisabledGrey = 0.5f, kDisabledAlpha = 0.6f;
    /// A held button is drawn darker by this factor.
    static constexpr float kPressedShade = 0.72f;

    /// Draws through `renderer` and `text` (neither owned; both must outlive the pass); `assets`
    /// gives the sprites' colours, texts and icons (may be null).
    CanvasPass(SDL_Renderer& renderer, TextCache& text,
               std::shared_ptr<const AssetCatalogue> assets);

    /// Draws every canvas and then the toasts over what the output holds.
    void draw(Engine& engine);

  private:
    struct SpriteLook {
        Color color;
        std::string text;
        std::string icon;
    };

    const SpriteLook& sprite(const std::string& name);
    void drawItem(const CanvasOrder::Item& item);
    void drawImage(const Image& image, const Rect& window, Color tint);
    void drawLabel(const Label& label, const Rect& window, float alpha);
    void drawText(const std::string& text, const Rect& window, float lineHeight, Color color,
                  TextCache::Align align);
    void drawAds(Engine& engine);
    void drawToasts(Engine& engine);
    void fillRect(const Rect& window, Color color);
    void fillPolygon(std::span<const SDL_FPoint> points, Color color);
    void fillRadial(const Rect& window, float amount, Color color);
    void drawLock(const Rect& window, Color color);
    /// A medal on its ribbon, filling the window's height.
    void drawMedal(const Rect& window, Color color);

    SDL_Renderer& renderer_;
    TextCache& text_;
    std::shared_ptr<const AssetCatalogue> assets_;
    CanvasViewport viewport_{1280, 720};
    std::unordered_map<std::string, SpriteLook> sprites_;
    std::vector<SDL_Vertex> vertices_;
};

}  // namespace ts
