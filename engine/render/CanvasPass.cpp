#include "engine/render/CanvasPass.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/adnet/AdNetwork.h"
#include "engine/adnet/BannerView.h"
#include "engine/core/Engine.h"
#include "engine/core/HexColor.h"
#include "engine/render/AdLayout.h"
#include "engine/scene/AssetCatalogue.h"
#include "engine/ui/Button.h"
#include "engine/ui/CountdownPulse.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Toasts.h"
#include "engine/ui/Toggle.h"

namespace ts {
namespace {

// What a button without a picture of its own is drawn with.
constexpr Color kDefaultButton{0.184f, 0.502f, 0.929f, 1};
constexpr Color kToastBack{0.05f, 0.05f, 0.05f, 0.8f};
constexpr Color kToastText{1, 1, 1, 1};
// Toasts, in reference-canvas pixels: line height, padding, gap, and the newest one's bottom.
constexpr float kToastLine = 24, kToastPad = 14, kToastGap = 10, kToastBottom = 90;
// The local ad network's pictures.
constexpr Color kBannerBack{0.96f, 0.96f, 0.9f, 1};
constexpr Color kBannerText{0.2f, 0.2f, 0.25f, 1};
constexpr Color kAdBack{0.03f, 0.04f, 0.08f, 0.97f};
constexpr Color kAdText{1, 1, 1, 1};
constexpr Color kAdBar{0.96f, 0.77f, 0.26f, 1};

const char* adTitle(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return "Ad";
        case AdFormat::Interstitial:
            return "Interstitial ad";
        case AdFormat::Rewarded:
            return "Rewarded video";
        case AdFormat::RewardedInterstitial:
            return "Rewarded interstitial";
    }
    return "Ad";
}

float clamp01(float v) {
    return std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 0.f;
}

// Whole pixels of a length, for the text cache: a layout may be sized beyond what an int holds
// (or not be a number at all), which a plain cast would turn into undefined behaviour.
int pixels(float v, float most) {
    return std::isfinite(v) ? static_cast<int>(std::lround(std::clamp(v, 0.f, most))) : 0;
}

SDL_Color toSdl(const Color& c) {
    auto ch = [](float v) { return static_cast<Uint8>(std::lround(clamp01(v) * 255)); };
    return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

Color times(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

float luminance(const Color& c) {
    return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
}

// Text and icons on a sprite: dark on light colours, white on dark ones.
Color contrasting(const Color& c) {
    return luminance(c) > 0.6f ? Color{0.08f, 0.08f, 0.1f, c.a} : Color{1, 1, 1, c.a};
}

// The pressed or disabled look of a button.
Color buttonLook(Color c, const Button* b) {
    if (!b) return c;
    if (!b->interactable) {
        c.r += (CanvasPass::kDisabledGrey - c.r) * 0.5f;
        c.g += (CanvasPass::kDisabledGrey - c.g) * 0.5f;
        c.b += (CanvasPass::kDisabledGrey - c.b) * 0.5f;
        c.a *= CanvasPass::kDisabledAlpha;
    } else if (b->pressed) {
        c.r *= CanvasPass::kPressedShade;
        c.g *= CanvasPass::kPressedShade;
        c.b *= CanvasPass::kPressedShade;
    }
    return c;
}

const Button* usableButton(const SceneObject* o) {
    const Button* b = o ? o->get<Button>() : nullptr;
    return b && b->isActiveAndEnabled() ? b : nullptr;
}

TextCache::Align alignOf(Label::Alignment a) {
    switch (a) {
        case Label::Alignment::left:
            return TextCache::Align::Left;
        case Label::Alignment::right:
            return TextCache::Align::Right;
        case Label::Alignment::center:
            break;
    }
    return TextCache::Align::Center;
}

}  // namespace

CanvasPass::CanvasPass(SDL_Renderer& renderer, TextCache& text,
                       std::shared_ptr<const AssetCatalogue> assets)
    : renderer_(renderer), text_(text), assets_(std::move(assets)) {}

const CanvasPass::SpriteLook& CanvasPass::sprite(const std::string& name) {
    if (auto it = sprites_.find(name); it != sprites_.end()) return it->second;
    SpriteLook look;
    if (const nlohmann::json* r = assets_ ? assets_->find("sprite", name) : nullptr) {
        if (r->contains("color") && (*r)["color"].is_string())
            look.color = parseHexColor((*r)["color"].get<std::string>()).value_or(Color{});
        if (r->contains("text") && (*r)["text"].is_string())
            look.text = (*r)["text"].get<std::string>();
        if (r->contains("icon") && (*r)["icon"].is_string())
            look.icon = (*r)["icon"].get<std::string>();
    }
    return sprites_.emplace(name, std::move(look)).first->second;
}

void CanvasPass::fillRect(const Rect& w, Color color) {
    if (color.a <= 0 || w.width <= 0 || w.height <= 0) return;
    const SDL_Color c = toSdl(color);
    SDL_SetRenderDrawBlendMode(&renderer_, c.a < 255 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(&renderer_, c.r, c.g, c.b, c.a);
    const SDL_FRect r{w.x, w.y, w.width, w.height};
    SDL_RenderFillRectF(&renderer_, &r);
}

void CanvasPass::fillPolygon(std::span<const SDL_FPoint> points, Color color) {
    if (points.size() < 3 || color.a <= 0) return;
    const SDL_Color c = toSdl(color);
    vertices_.clear();
    // A fan from the first corner, as separate triangles.
    for (std::size_t k = 1; k + 1 < points.size(); ++k)
        for (std::size_t i : {std::size_t{0}, k, k + 1})
            vertices_.push_back({points[i], c, {0, 0}});
    SDL_SetRenderDrawBlendMode(&renderer_, c.a < 255 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(&renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()),
                       nullptr, 0);
}

void CanvasPass::fillRadial(const Rect& w, float amount, Color color) {
    if (amount <= 0) return;
    if (amount >= 1) return fillRect(w, color);
    const float cx = w.x + w.width / 2, cy = w.y + w.height / 2;
    const float hw = w.width / 2, hh = w.height / 2;
    // Clockwise from twelve o'clock, out to the rectangle's edge; the corners are passed exactly.
    auto edge = [&](float angle) {
        const float dx = std::sin(angle), dy = -std::cos(angle);
        const float t = std::min(std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e9f,
                                 std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e9f);
        return SDL_FPoint{cx + dx * t, cy + dy * t};
    };
    const float full = 2 * std::numbers::pi_v<float>, end = amount * full;
    const float corner = std::atan2(hw, hh);
    std::vector<float> angles{0};
    for (float a : {corner, full / 2 - corner, full / 2 + corner, full - corner})
        if (a < end) angles.push_back(a);
    for (float a = full / 36; a < end; a += full / 36) angles.push_back(a);
    angles.push_back(end);
    std::sort(angles.begin(), angles.end());
    std::vector<SDL_FPoint> points{{cx, cy}};
    for (float a : angles) points.push_back(edge(a));
    fillPolygon(points, color);
}

void CanvasPass::drawLock(const Rect& w, Color color) {
    const float s = std::min(w.width, w.height) * 0.5f;
    const float cx = w.x + w.width / 2, cy = w.y + w.height / 2;
    const float bar = std::max(1.f, s * 0.14f);
    fillRect({cx - s / 2, cy - s * 0.05f, s, s * 0.55f}, color);
    fillRect({cx - s * 0.32f, cy - s * 0.45f, bar, s * 0.42f}, color);
    fillRect({cx + s * 0.32f - bar, cy - s * 0.45f, bar, s * 0.42f}, color);
    fillRect({cx - s * 0.32f, cy - s * 0.45f, s * 0.64f, bar}, color);
}

void CanvasPass::drawText(const std::string& text, const Rect& w, float lineHeight, Color color,
                          TextCache::Align align) {
    if (text.empty() || color.a <= 0) return;
    // Lines and wrap widths beyond these cannot show on any screen.
    constexpr float kMostLine = 4096, kMostWidth = 1 << 20;
    const auto t =
        text_.get(text, pixels(lineHeight, kMostLine), pixels(w.width, kMostWidth), align);
    if (!t) return;
    const SDL_Color c = toSdl(color);
    SDL_SetTextureColorMod(t->texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(t->texture, c.a);
    float x = w.x + (w.width - static_cast<float>(t->width)) / 2;
    if (align == TextCache::Align::Left) x = w.x;
    if (align == TextCache::Align::Right) x = w.x + w.width - static_cast<float>(t->width);
    const SDL_FRect dst{std::round(x),
                        std::round(w.y + (w.height - static_cast<float>(t->height)) / 2),
                        static_cast<float>(t->width), static_cast<float>(t->height)};
    SDL_RenderCopyF(&renderer_, t->texture, nullptr, &dst);
}

void CanvasPass::drawMedal(const Rect& w, Color color) {
    const float r = std::min(w.width, w.height) * 0.34f;
    const float cx = w.x + w.width / 2, cy = w.y + w.height - r - w.height * 0.04f;
    const Color ribbon{color.r * 0.55f, color.g * 0.55f, color.b * 0.6f, color.a};
    const float top = w.y + w.height * 0.04f, half = r * 0.45f;
    for (const float side : {-1.f, 1.f}) {
        const SDL_FPoint band[] = {{cx + side * r * 0.9f - half, top},
                                   {cx + side * r * 0.9f + half, top},
                                   {cx + side * r * 0.15f + half, cy},
                                   {cx + side * r * 0.15f - half, cy}};
        fillPolygon(band, ribbon);
    }
    const auto disc = [&](float radius, Color c) {
        std::vector<SDL_FPoint> points{{cx, cy}};
        for (int i = 0; i <= 36; ++i) {
            const float a = static_cast<float>(i) * 2 * std::numbers::pi_v<float> / 36;
            points.push_back({cx + radius * std::cos(a), cy + radius * std::sin(a)});
        }
        fillPolygon(points, c);
    };
    disc(r, color);
    disc(r * 0.72f, {std::min(1.f, color.r * 1.15f + 0.08f), std::min(1.f, color.g * 1.15f + 0.08f),
                     std::min(1.f, color.b * 1.15f + 0.08f), color.a});
}

void CanvasPass::drawImage(const Image& image, const Rect& w, Color tint) {
    const SpriteLook* look = image.sprite.empty() ? nullptr : &sprite(image.sprite.name);
    const Color color = times(tint, times(image.color, look ? look->color : Color{}));
    // A medal is drawn in its sprite's colour on whatever is behind it.
    if (look && look->icon == "medal") return drawMedal(w, color);
    const float amount = image.fillAmount != image.fillAmount ? 1 : clamp01(image.fillAmount);
    switch (image.fillMethod) {
        case Image::FillMethod::none:
            fillRect(w, color);
            break;
        case Image::FillMethod::horizontal:
            fillRect({w.x, w.y, w.width * amount, w.height}, color);
            break;
        case Image::FillMethod::radial:
            fillRadial(w, amount, color);
            break;
    }
    if (!look) return;
    if (!look->text.empty())
        drawText(
            look->text, w,
            std::min(w.height * 0.5f, w.width / std::max(1.f, float(look->text.size())) * 1.6f),
            contrasting(color), TextCache::Align::Center);
    if (look->icon == "lock") drawLock(w, contrasting(color));
}

void CanvasPass::drawLabel(const Label& label, const Rect& w, float alpha) {
    Color c = label.color;
    Rect box = w;
    float size = static_cast<float>(std::max(1, label.fontSize)) * viewport_.scale();
    const TextCache::Align align = alignOf(label.alignment);
    if (const CountdownPulse* pulse = label.object().get<CountdownPulse>()) {
        c = pulse->drawnColor(c);
        // A swelling text grows out of its aligned edge (or centre) and keeps its line breaks.
        const float scale = pulse->drawnScale();
        const float grow = w.width * (scale - 1);
        size *= scale;
        box.width += grow;
        box.height *= scale;
        box.y -= w.height * (scale - 1) / 2;
        if (align == TextCache::Align::Center) box.x -= grow / 2;
        if (align == TextCache::Align::Right) box.x -= grow;
    }
    c.a *= alpha;
    drawText(label.text, box, size, c, align);
}

void CanvasPass::drawItem(const CanvasOrder::Item& item) {
    if (!item.hasRect) return;
    const SceneObject& o = *item.object;
    const Rect w = viewport_.toWindow(item.rect);
    const Button* button = usableButton(&o);
    const Image* image = o.get<Image>();
    const bool showImage = image && image->isActiveAndEnabled();
    const Color tint = buttonLook(Color{}, button);
    if (showImage) {
        drawImage(*image, w, tint);
    } else if (button) {
        const Color base =
            assets_ && assets_->has("sprite", "Button") ? sprite("Button").color : kDefaultButton;
        fillRect(w, buttonLook(base, button));
    }
    if (const Toggle* t = o.get<Toggle>(); t && t->isActiveAndEnabled()) {
        const float s = std::min(w.width, w.height) * 0.6f;
        const Rect box{w.x + (w.height - s) / 2, w.y + (w.height - s) / 2, s, s};
        const float alpha = t->interactable ? 1.f : kDisabledAlpha;
        fillRect(box, {0.95f, 0.95f, 0.95f, alpha});
        const float in = std::max(2.f, s * 0.2f);
        if (t->isOn)
            fillRect({box.x + in, box.y + in, s - 2 * in, s - 2 * in}, {0.1f, 0.65f, 0.3f, alpha});
    }
    if (const Label* l = o.get<Label>(); l && l->isActiveAndEnabled()) {
        const Button* owner = button ? button : usableButton(o.parent());
        drawLabel(*l, w, owner && !owner->interactable ? kDisabledAlpha : 1.f);
    }
}

void CanvasPass::drawAds(Engine& engine) {
    // A run that never used ads has no network to draw, and drawing makes none.
    const AdNetwork* found = engine.findState<AdNetwork>();
    if (!found) return;
    const AdNetwork& network = *found;
    const float s = viewport_.scale();
    for (const auto& banner : AdLayout::visibleBanners(network)) {
        const Rect r = AdLayout::bannerRect(*banner);
        const Rect w = viewport_.toWindow(r);
        fillRect(w, kBannerBack);
        fillRect({w.x, w.y, w.width, std::max(1.f, 2 * s)}, kAdBar);
        drawText("Ad  " + banner->unitId(), w, std::min(28.f, r.height * 0.4f) * s, kBannerText,
                 TextCache::Align::Center);
    }
    const auto ad = network.showing();
    if (!ad) return;
    const Rect& c = Layout::kReferenceCanvas;
    fillRect(viewport_.toWindow(c), kAdBack);
    drawText(adTitle(ad->format), viewport_.toWindow(Rect{c.x, c.y + 440, c.width, 90}), 56 * s,
             kAdText, TextCache::Align::Center);
    drawText(ad->unitId, viewport_.toWindow(Rect{c.x, c.y + 380, c.width, 40}), 22 * s,
             {0.7f, 0.7f, 0.75f, 1}, TextCache::Align::Center);
    const float progress =
        ad->durationSeconds > 0
            ? clamp01(static_cast<float>(ad->elapsedSeconds / ad->durationSeconds))
            : 1.f;
    const Rect bar{c.x + 340, c.y + 300, 600, 16};
    fillRect(viewport_.toWindow(bar), {1, 1, 1, 0.2f});
    fillRect(viewport_.toWindow(Rect{bar.x, bar.y, bar.width * progress, bar.height}), kAdBar);
    const Rect close = viewport_.toWindow(AdLayout::closeBox());
    fillRect(close, {1, 1, 1, 0.15f});
    drawText("X", close, close.height * 0.6f, kAdText, TextCache::Align::Center);
}

void CanvasPass::drawToasts(Engine& engine) {
    const Toasts* shown = engine.findState<Toasts>();
    if (!shown) return;
    const auto& toasts = shown->visible();
    const float s = viewport_.scale();
    float bottom = kToastBottom;
    for (auto it = toasts.rbegin(); it != toasts.rend(); ++it) {
        const auto t = text_.get(it->text, static_cast<int>(std::lround(kToastLine * s)),
                                 static_cast<int>(1000 * s), TextCache::Align::Center);
        const float tw = t ? static_cast<float>(t->width) / s : 0;
        const float th = t ? static_cast<float>(t->height) / s : kToastLine;
        const Rect box{640 - tw / 2 - kToastPad, bottom, tw + 2 * kToastPad, th + 2 * kToastPad};
        const Rect w = viewport_.toWindow(box);
        fillRect(w, kToastBack);
        drawText(it->text, w, kToastLine * s, kToastText, TextCache::Align::Center);
        bottom += box.height + kToastGap;
    }
}

void CanvasPass::draw(Engine& engine) {
    int width = 0, height = 0;
    if (SDL_GetRendererOutputSize(&renderer_, &width, &height) != 0) return;
    viewport_ = CanvasViewport(width, height);
    for (const CanvasOrder::Item& item : CanvasOrder::items(engine)) drawItem(item);
    drawAds(engine);
    drawToasts(engine);
    text_.endFrame();
}

}  // namespace ts
