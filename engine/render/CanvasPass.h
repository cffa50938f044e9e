#pragma once
// The UI drawn over the 3D view in the theme's looks (see UiTheme): every canvas's images
// (their sprite's style: colour, rounded corners, drop shadow, raised edge, icon; filled in
// part for bars and spinners), labels in the type scale's faces, buttons with their hover,
// pressed and disabled looks and toggles with their state; then the local ad network's banners
// and full-screen ad (see AdLayout), then the toasts. The canvas is the output's CanvasArea,
// which the pass hands to the engine so that layouts and clicks use the canvas drawn.
//
// Panels whose style has an entrance rise or fade in when they first show in a frame that
// follows a drawn one; only the picture moves, so a panel takes clicks from its first frame,
// and a picture taken after frames went by undrawn (a headless screenshot) shows it in place.
// A particle effect on a UI object is drawn in its place in that order, over its rectangle.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/CanvasOrder.h"
#include "engine/render/CanvasViewport.h"
#include "engine/render/TextCache.h"
#include "engine/render/UiTheme.h"

namespace ts {

class AssetCatalogue;
class Button;
class Engine;
class Image;
class Label;
class ParticleEffect;

class CanvasPass {
  public:
    /// Looks of a button that cannot be clicked: its colour halfway to grey, less opaque.
    static constexpr float kDisabledGrey = 0.5f, kDisabledAlpha = 0.6f;

    /// A label's words as last drawn: the label's object, its rectangle and the text's own
    /// rectangle, both in output pixels (y down); for checks that no text is cut off or covered.
    /// `order` counts the objects drawn before it in the frame.
    struct DrawnText {
        const SceneObject* object = nullptr;
        std::string text;
        Rect box, ink;
        int order = 0;
    };
    /// A button, or a picture opaque enough to hide what lies under it, as last drawn.
    struct DrawnBox {
        const SceneObject* object = nullptr;
        Rect box;
        int order = 0;
    };

    /// Draws through `renderer` and `text` (neither owned; both must outlive the pass); `assets`
    /// gives the theme and the sprites' styles (may be null).
    CanvasPass(SDL_Renderer& renderer, TextCache& text,
               std::shared_ptr<const AssetCatalogue> assets);

    /// Draws every canvas and then the toasts over what the output holds.
    void draw(Engine& engine);

    /// The labels and buttons of the last draw, in drawing order.
    const std::vector<DrawnText>& drawnTexts() const { return drawnTexts_; }
    const std::vector<DrawnBox>& drawnButtons() const { return drawnButtons_; }
    const std::vector<DrawnBox>& drawnCovers() const { return drawnCovers_; }
    /// The theme the pass draws with.
    const UiTheme& theme() const { return theme_; }

  private:
    // How an object's entrance moves it this frame: window pixels down, and opacity.
    struct Motion {
        float drop = 0, alpha = 1;
    };
    struct Shown {
        double since = 0;
        bool seen = true;
    };

    void drawItem(const CanvasOrder::Item& item);
    void drawImage(const Image& image, const Rect& window, Color tint, const Button* button);
    /// A label; the words of a button (`owner`, may be null) may come with the theme's icon.
    void drawLabel(const Label& label, const Rect& window, float alpha, const Button* owner);
    Rect drawText(const std::string& text, const Rect& window, float lineHeight, Color color,
                  TextCache::Align align, TextCache::Face face = TextCache::Face::Body);
    void drawIcon(const UiTheme::Style& style, const Rect& window, Color color);
    void drawLogo(const UiTheme::Style& style, const Rect& window, Color color);
    void drawPanel(const UiTheme::Style& style, const Rect& window, Color color,
                   const Button* button);
    /// The particles of an effect on the canvas, about its rectangle `window`.
    void drawParticles(const ParticleEffect& effect, const Rect& window, float alpha);
    void drawAds(Engine& engine);
    void drawToasts(Engine& engine);
    void fillRect(const Rect& window, Color color);
    /// A rounded rectangle; with a `hole` (inside its straight middle part), only what lies
    /// around the hole.
    void fillRounded(const Rect& window, float radius, Color color, const Rect* hole = nullptr);
    void fillPolygon(std::span<const SDL_FPoint> points, Color color);
    void fillRadial(const Rect& window, float amount, Color color);
    void fillRing(const Rect& window, float amount, Color color);
    void fillGradient(const Rect& window, Color top, Color bottom);
    void drawLock(const Rect& window, Color color);
    /// A medal on its ribbon, filling the window's height.
    void drawMedal(const Rect& window, Color color);
    /// The entrance of `object` and its ancestors this frame.
    Motion motionOf(const SceneObject& object);
    void trackEntrances(Engine& engine, const std::vector<CanvasOrder::Item>& items);
    const UiTheme::Style* styleOf(const SceneObject& object) const;

    SDL_Renderer& renderer_;
    TextCache& text_;
    std::shared_ptr<const AssetCatalogue> assets_;
    UiTheme theme_;
    CanvasViewport viewport_{1280, 720};
    std::vector<SDL_Vertex> vertices_;
    std::vector<SDL_FRect> rects_;
    // Objects with an entrance that were on screen last frame, by address (only compared).
    std::unordered_map<const SceneObject*, Shown> shown_;
    double now_ = 0;
    // The frame of the last draw; entrances play only while every frame is drawn.
    std::optional<std::uint64_t> lastFrame_;
    std::vector<DrawnText> drawnTexts_;
    std::vector<DrawnBox> drawnButtons_, drawnCovers_;
    int order_ = 0;
};

}  // namespace ts
