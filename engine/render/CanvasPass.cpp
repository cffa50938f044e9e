/*
 * Draws one frame of UI through SDL: canvas items back to front, then ads, then toasts. draw sets
 * viewport_ and empties the per-frame logs, trackEntrances updates which objects are still
 * entering, and drawItem then combines that motion with the item's image, toggle, particles and
 * label. Rectangles start on the canvas with y up and pass through viewport_.toWindow; the shape
 * and text helpers work in window pixels with y down. vertices_ and rects_ are scratch buffers
 * shared by the shape helpers, each of which clears, fills and submits its batch before returning.
 * What was drawn is logged with order_, so entries from different logs can be compared by depth.
 */
#include "engine/render/CanvasPass.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "engine/adnet/AdNetwork.h"
#include "engine/adnet/BannerView.h"
#include "engine/core/Color.h"
#include "engine/core/Engine.h"
#include "engine/core/HexColor.h"
#include "engine/render/AdLayout.h"
#include "engine/render/ParticleSprite.h"
#include "engine/render/SdlColor.h"
#include "engine/scene/AssetCatalogue.h"
#include "engine/scene/ParticleEffect.h"
#include "engine/scene/Particles.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasArea.h"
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
constexpr float kToastLine = 24;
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

// NaN would pass straight through std::clamp, so it is caught first. Infinities also give 0, even
// the positive one.
float clamp01(float v) {
    return std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 0.f;
}

// Whole pixels of a length, for the text cache: a layout may be sized beyond what an int holds
// (or not be a number at all), which a plain cast would turn into undefined behaviour.
int pixels(float v, float most) {
    // Clamping comes before rounding: 23.6 with a limit of 4096 gives 24, -5 gives 0, and 5000
    // gives 4096.
    return std::isfinite(v) ? static_cast<int>(std::lround(std::clamp(v, 0.f, most))) : 0;
}

Color times(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

float luminance(const Color& c) {
    return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
}

// Text and icons on a sprite: dark on light colours, white on dark ones.
Color contrasting(const Color& c) {
    // The default button blue has a luminance of about 0.46 and gets white; the ad bar's yellow
    // has about 0.77 and gets the dark tone. The alpha is carried over, so text fades along with
    // its background.
    return luminance(c) > 0.6f ? Color{0.08f, 0.08f, 0.1f, c.a} : Color{1, 1, 1, c.a};
}

// The hover, pressed or disabled look of a button.
Color buttonLook(Color c, const Button* b, const UiTheme& theme) {
    if (!b) return c;
    // Disabled is tested first, so a button that is switched off while held or hovered shows
    // neither of those looks.
    if (!b->interactable) {
        // Each channel moves halfway to the grey: 0.9 with a grey of 0.5 would become 0.7.
        c.r += (CanvasPass::kDisabledGrey - c.r) * 0.5f;
        c.g += (CanvasPass::kDisabledGrey - c.g) * 0.5f;
        c.b += (CanvasPass::kDisabledGrey - c.b) * 0.5f;
        c.a *= CanvasPass::kDisabledAlpha;
    } else if (b->pressed) {
        c = shade(c, theme.pressedShade);
    } else if (b->hovered) {
        c = lightened(c, theme.hoverLighten);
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

// theme_ reads assets_.get() rather than the moved-from parameter. Members are built in the order
// the class declares them, so assets_ has to be declared before theme_.
CanvasPass::CanvasPass(SDL_Renderer& renderer, TextCache& text,
                       std::shared_ptr<const AssetCatalogue> assets)
    : renderer_(renderer), text_(text), assets_(std::move(assets)), theme_(assets_.get()) {}

void CanvasPass::fillRect(const Rect& w, Color color) {
    if (color.a <= 0 || w.width <= 0 || w.height <= 0) return;
    const SDL_Color c = toSdl(color);
    // Opaque colours overwrite the pixels without blending; the mode is set on each call because
    // it stays on the renderer between draws.
    SDL_SetRenderDrawBlendMode(&renderer_, c.a < 255 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(&renderer_, c.r, c.g, c.b, c.a);
    const SDL_FRect r{w.x, w.y, w.width, w.height};
    SDL_RenderFillRectF(&renderer_, &r);
}

// The triangles all start at points[0], so each corner must be visible from it: a convex outline,
// or one that starts at its centre. Four corners give the triangles 0,1,2 and 0,2,3, six vertices
// in all.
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

// Fills a clock-like sector of the rectangle by building a fan from its centre. Amounts of 0 or
// less draw nothing, and 1 or more becomes a plain rectangle.
void CanvasPass::fillRadial(const Rect& w, float amount, Color color) {
    if (amount <= 0) return;
    if (amount >= 1) return fillRect(w, color);
    const float cx = w.x + w.width / 2, cy = w.y + w.height / 2;
    const float hw = w.width / 2, hh = w.height / 2;
    // Clockwise from twelve o'clock, out to the rectangle's edge; the corners are passed exactly.
    auto edge = [&](float angle) {
        // Angle 0 points straight up, as window y grows downwards.
        const float dx = std::sin(angle), dy = -std::cos(angle);
        // The distance to the nearer side along this direction; 1e9 stands for a side the ray runs
        // parallel to. In a 100 by 50 rectangle, angle 0 gives 25, the middle of the top edge.
        const float t = std::min(std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e9f,
                                 std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e9f);
        return SDL_FPoint{cx + dx * t, cy + dy * t};
    };
    const float full = 2 * std::numbers::pi_v<float>, end = amount * full;
    // The angle from twelve o'clock to the top right corner, a quarter of pi for a square. The
    // other three corners follow by symmetry.
    const float corner = std::atan2(hw, hh);
    std::vector<float> angles{0};
    // Without its own point a corner would be cut off by a straight line between two steps. For
    // half of a square, end is pi, so the corners at 45 and 135 degrees go in and those at 225 and
    // 315 do not.
    for (float a : {corner, full / 2 - corner, full / 2 + corner, full - corner})
        if (a < end) angles.push_back(a);
    // Steps of 10 degrees.
    for (float a = full / 36; a < end; a += full / 36) angles.push_back(a);
    angles.push_back(end);
    // Corners and steps were appended separately; out of order, the fan would fold over itself.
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

// Draws the text centred vertically in `w` and returns the window rectangle it really covers,
// which callers use to place things beside it. When nothing can be drawn the result is an empty
// rectangle at the centre of `w`, so its position is still usable.
Rect CanvasPass::drawText(const std::string& text, const Rect& w, float lineHeight, Color color,
                          TextCache::Align align, TextCache::Face face) {
    if (text.empty() || color.a <= 0) return {w.x + w.width / 2, w.y + w.height / 2, 0, 0};
    // Lines and wrap widths beyond these cannot show on any screen.
    constexpr float kMostLine = 4096, kMostWidth = 1 << 20;
    const auto t =
        text_.get(text, pixels(lineHeight, kMostLine), pixels(w.width, kMostWidth), align, face);
    if (!t) return {w.x + w.width / 2, w.y + w.height / 2, 0, 0};
    const SDL_Color c = toSdl(color);
    // The cached texture may be drawn again in another colour, so both modulations are set on each
    // draw instead of being assumed.
    SDL_SetTextureColorMod(t->texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(t->texture, c.a);
    // Centred by default: in a box at x 10 and 200 wide, a text 61 wide lands at 79.5, which is
    // rounded to 80 below. Whole-pixel positions keep the glyphs from being smeared by filtering.
    float x = w.x + (w.width - static_cast<float>(t->width)) / 2;
    if (align == TextCache::Align::Left) x = w.x;
    if (align == TextCache::Align::Right) x = w.x + w.width - static_cast<float>(t->width);
    const SDL_FRect dst{std::round(x),
                        std::round(w.y + (w.height - static_cast<float>(t->height)) / 2),
                        static_cast<float>(t->width), static_cast<float>(t->height)};
    SDL_RenderCopyF(&renderer_, t->texture, nullptr, &dst);
    return {dst.x, dst.y, dst.w, dst.h};
}

void CanvasPass::drawMedal(const Rect& w, Color color) {
    // In a 100 by 100 rectangle r is 34 and cy is 62, so the disc ends at 96, leaving the same 4
    // pixels free below as the ribbon leaves above.
    const float r = std::min(w.width, w.height) * 0.34f;
    const float cx = w.x + w.width / 2, cy = w.y + w.height - r - w.height * 0.04f;
    const Color ribbon{color.r * 0.55f, color.g * 0.55f, color.b * 0.6f, color.a};
    const float top = w.y + w.height * 0.04f, half = r * 0.45f;
    // Two bands lean inwards from the top to the disc's centre. They are drawn first so that the
    // disc hides their lower ends.
    for (const float side : {-1.f, 1.f}) {
        const SDL_FPoint band[] = {{cx + side * r * 0.9f - half, top},
                                   {cx + side * r * 0.9f + half, top},
                                   {cx + side * r * 0.15f + half, cy},
                                   {cx + side * r * 0.15f - half, cy}};
        fillPolygon(band, ribbon);
    }
    const auto disc = [&](float radius, Color c) {
        std::vector<SDL_FPoint> points{{cx, cy}};
        // The last step repeats the first rim point, which closes the circle; stopping at 35 would
        // leave a wedge open.
        for (int i = 0; i <= 36; ++i) {
            const float a = static_cast<float>(i) * 2 * std::numbers::pi_v<float> / 36;
            points.push_back({cx + radius * std::cos(a), cy + radius * std::sin(a)});
        }
        fillPolygon(points, c);
    };
    disc(r, color);
    // The lighter inner disc leaves a rim in the base colour. Each channel is capped at 1.
    disc(r * 0.72f, {std::min(1.f, color.r * 1.15f + 0.08f), std::min(1.f, color.g * 1.15f + 0.08f),
                     std::min(1.f, color.b * 1.15f + 0.08f), color.a});
}

// Fills a rounded rectangle in a single batch. With `hole`, the middle part inside it is left out;
// the corner rows are filled regardless, so the caller must cover the hole itself.
void CanvasPass::fillRounded(const Rect& w, float radius, Color color, const Rect* hole) {
    // Written as a negated comparison so that a NaN size is rejected too.
    if (color.a <= 0 || !(w.width > 0) || !(w.height > 0)) return;
    if (radius < 1 && !hole) return fillRect(w, color);
    // On whole pixels, as rows that never overlap (so a translucent colour stays even): the
    // software renderer fills a batch of rectangles far faster than it draws triangles, so
    // the round corners are rows of their own, each spanning both corners and the edge between.
    const float x0 = std::round(w.x), x1 = std::round(w.x + w.width);
    const float y0 = std::round(w.y), y1 = std::round(w.y + w.height);
    // At most half the shorter side, so a large radius gives a pill or a circle.
    const float r = std::round(std::min({radius, (x1 - x0) / 2, (y1 - y0) / 2}));
    rects_.clear();
    for (float k = 0; k < r; ++k) {
        // The distance from the middle of the row to the arc's centre line. For r = 4, row 0 has d
        // = 3.5 and an inset of 2, row 1 has an inset of 1, and rows 2 and 3 have none.
        const float d = r - k - 0.5f;
        const float inset = std::round(r - std::sqrt(std::max(0.f, r * r - d * d)));
        rects_.push_back({x0 + inset, y0 + k, x1 - x0 - 2 * inset, 1});
        rects_.push_back({x0 + inset, y1 - 1 - k, x1 - x0 - 2 * inset, 1});
    }
    const float my0 = y0 + r, my1 = y1 - r;
    if (hole) {
        // Around the hole only, where something opaque will cover the rest anyway.
        const float hx0 = std::clamp(std::round(hole->x), x0, x1);
        const float hx1 = std::clamp(std::round(hole->x + hole->width), hx0, x1);
        // With the radius taking up the whole height, my1 can fall above my0. The max keeps the
        // upper bound from dropping below the lower one, which std::clamp does not allow.
        const float hy0 = std::clamp(std::round(hole->y), my0, std::max(my0, my1));
        const float hy1 = std::clamp(std::round(hole->y + hole->height), hy0, std::max(my0, my1));
        // Left and right strips over the full middle height, then the pieces above and below the
        // hole between them, so the four do not overlap.
        rects_.push_back({x0, my0, hx0 - x0, my1 - my0});
        rects_.push_back({hx1, my0, x1 - hx1, my1 - my0});
        rects_.push_back({hx0, my0, hx1 - hx0, hy0 - my0});
        rects_.push_back({hx0, hy1, hx1 - hx0, my1 - hy1});
    } else {
        rects_.push_back({x0, my0, x1 - x0, my1 - my0});
    }
    // A hole touching an edge, or corners that use up the height, leave strips of zero or negative
    // size.
    std::erase_if(rects_, [](const SDL_FRect& q) { return q.w <= 0 || q.h <= 0; });
    const SDL_Color c = toSdl(color);
    SDL_SetRenderDrawBlendMode(&renderer_, c.a < 255 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(&renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectsF(&renderer_, rects_.data(), static_cast<int>(rects_.size()));
}

void CanvasPass::fillRing(const Rect& w, float amount, Color color) {
    if (amount <= 0 || color.a <= 0) return;
    const float cx = w.x + w.width / 2, cy = w.y + w.height / 2;
    // The band is 28% of the radius thick, measured inwards from the largest circle that fits.
    const float outer = std::min(w.width, w.height) / 2, inner = outer * 0.72f;
    const SDL_Color c = toSdl(color);
    // A full ring gets 64 segments and a quarter gets 16. The minimum of 2 keeps a sliver from
    // collapsing to nothing.
    const int steps = std::max(2, static_cast<int>(std::ceil(64 * clamp01(amount))));
    const float end = clamp01(amount) * 2 * std::numbers::pi_v<float>;
    vertices_.clear();
    // Clockwise from twelve o'clock, as a band of quads.
    auto at = [&](float r, float a) {
        return SDL_FPoint{cx + r * std::sin(a), cy - r * std::cos(a)};
    };
    for (int i = 0; i < steps; ++i) {
        // Both angles are computed from the index instead of being accumulated, so neighbouring
        // quads share exactly the same edge.
        const float a0 = end * static_cast<float>(i) / static_cast<float>(steps);
        const float a1 = end * static_cast<float>(i + 1) / static_cast<float>(steps);
        const SDL_FPoint q[] = {at(inner, a0), at(outer, a0), at(outer, a1), at(inner, a1)};
        // The two triangles of one quad, split along the diagonal from the first corner to the
        // third.
        for (int k : {0, 1, 2, 0, 2, 3}) vertices_.push_back({q[k], c, {0, 0}});
    }
    SDL_SetRenderDrawBlendMode(&renderer_, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(&renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()),
                       nullptr, 0);
}

void CanvasPass::fillGradient(const Rect& w, Color top, Color bottom) {
    // Skipped only when both ends are invisible; a fade from a colour to nothing still has to be
    // drawn.
    if ((top.a <= 0 && bottom.a <= 0) || w.width <= 0 || w.height <= 0) return;
    const SDL_Color t = toSdl(top), b = toSdl(bottom);
    // The upper corners carry one colour and the lower ones the other, and SDL blends between them
    // across the two triangles.
    const SDL_Vertex v[] = {{{w.x, w.y}, t, {0, 0}},
                            {{w.x + w.width, w.y}, t, {0, 0}},
                            {{w.x + w.width, w.y + w.height}, b, {0, 0}},
                            {{w.x, w.y + w.height}, b, {0, 0}}};
    const int order[] = {0, 1, 2, 0, 2, 3};
    SDL_SetRenderDrawBlendMode(&renderer_, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(&renderer_, nullptr, v, 4, order, 6);
}

// Draws a panel back to front: shadow, lip, then face. `button` may be null; otherwise it decides
// whether the panel looks held, hovered or disabled.
void CanvasPass::drawPanel(const UiTheme::Style& style, const Rect& w, Color color,
                           const Button* button) {
    if (color.a <= 0) return;
    const float s = viewport_.scale();
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(&renderer_, &outW, &outH);
    // A panel over the whole output is the screen's backdrop: no corners, nothing to cast on.
    const bool whole =
        w.width >= 0.98f * static_cast<float>(outW) && w.height >= 0.98f * static_cast<float>(outH);
    const float radius = whole ? 0 : style.radius * s;
    // A disabled button never counts as held, even if its pressed flag is still set.
    const bool held = button && button->pressed && button->interactable;
    if (style.shadow && !whole && color.a > 0.3f) {
        // Three spreading layers read as one soft shadow; a held button sits on its surface.
        // Under an opaque panel only the rim of the shadow can show, so only that is filled.
        const float lift = held ? 0.35f : 1.f;
        Color shade = theme_.shadowColor;
        // Each of the three layers gets a third of the strength, and the shadow fades together
        // with the panel.
        shade.a *= color.a / 3;
        const float inset = std::max(radius, 1.f);
        // The area the face is sure to cover, pulled in by the radius because the rounded corners
        // let the shadow show through. A translucent panel passes no hole, or a pale frame would
        // be seen through it.
        const Rect covered{w.x + inset, w.y + inset, w.width - 2 * inset, w.height - 2 * inset};
        const bool opaque = color.a >= 1 && covered.width > 0 && covered.height > 0;
        for (int i = 1; i <= 3; ++i) {
            // With a spread of 12 at scale 1 the layers are 4, 8 and 12 pixels wider than the
            // panel. Half of that is taken off the position below, so each grows evenly on both
            // sides.
            const float grow = theme_.shadowSpread * s * static_cast<float>(i) / 3;
            // The offset's y is subtracted because it points up while window y points down.
            fillRounded({w.x + theme_.shadowOffset.x * s * lift - grow / 2,
                         w.y - theme_.shadowOffset.y * s * lift - grow / 2, w.width + grow,
                         w.height + grow},
                        radius + grow / 2, shade, opaque ? &covered : nullptr);
        }
    }
    const Color face = buttonLook(color, button, theme_);
    if (!style.raised) return fillRounded(w, radius, face);
    // The lip along the bottom: a held key has sunk halfway into it. Only the lip's own strip
    // is filled, the face covering its top.
    const float lip = std::max(2.f, 5 * s);
    // The strip is tall enough for full rounded corners at its lower end as well as the lip
    // itself. A strip only as high as the lip would have its radius cut down and no longer match
    // the face.
    const float strip = std::min(w.height, lip + 2 * radius);
    fillRounded({w.x, w.y + w.height - strip, w.width, strip}, radius, shade(face, 0.68f));
    // At scale 1 the lip is 5 pixels; a held face moves down by 2.5 and leaves 2.5 of it showing.
    // The face is shorter than `w` by one lip, so it stays inside the rectangle in both states.
    const float sink = held ? lip / 2 : 0;
    fillRounded({w.x, w.y + sink, w.width, w.height - lip}, radius, face);
}

void CanvasPass::drawIcon(const UiTheme::Style& style, const Rect& w, Color color) {
    if (style.icon.empty() || style.figure == UiTheme::Figure::Medal) return;
    float size = std::min(w.width, w.height) * 0.62f;
    Rect box{w.x + (w.width - size) / 2, w.y + (w.height - size) / 2, size, size};
    if (style.iconPlace == UiTheme::IconPlace::Left) {
        // In a panel 50 high the icon is 26, with 12 pixels free to its left, above and below.
        size = w.height * 0.52f;
        box = {w.x + (w.height - size) / 2, w.y + (w.height - size) / 2, size, size};
    } else if (style.iconPlace == UiTheme::IconPlace::Corner) {
        // A badge in the top right corner, clear of the number in the middle.
        size = std::min(w.width, w.height) * 0.3f;
        // On a 100 by 100 panel the badge is 30 across and 6 from the edges; a padding of 6 leaves
        // 18 for the glyph.
        const float inset = std::min(w.width, w.height) * 0.06f;
        box = {w.x + w.width - size - inset, w.y + inset, size, size};
        fillRounded(box, size / 2, style.accent);
        // The icon now lies on the badge, so the colour passed in, chosen against the panel, no
        // longer applies.
        color = contrasting(style.accent);
        const float pad = size * 0.2f;
        box = {box.x + pad, box.y + pad, size - 2 * pad, size - 2 * pad};
        size -= 2 * pad;
    }
    // Tried in order: the glyph if the icon font is there, the fallback text, and a drawn shape
    // for the lock. An icon with none of these draws nothing.
    if (!style.glyph.empty() && text_.hasFace(TextCache::Face::Icons))
        drawText(style.glyph, box, size, color, TextCache::Align::Center, TextCache::Face::Icons);
    else if (!style.fallback.empty())
        drawText(style.fallback, box, size * 0.8f, color, TextCache::Align::Center,
                 TextCache::Face::Bold);
    else if (style.icon == "lock")
        drawLock(box, color);
}

void CanvasPass::drawLogo(const UiTheme::Style& style, const Rect& w, Color color) {
    if (style.text.empty()) return;
    const float s = viewport_.scale();
    // Limited by height and by an estimated letter width. Six letters in a 600 by 200 rectangle
    // give 140 from the height and 145 from the width, so 140 is used. size() counts bytes, so
    // accented letters make the text smaller.
    const float line =
        std::min(w.height * 0.7f, w.width / std::max(1.f, float(style.text.size())) * 1.45f);
    // A wheel to the left of the word, the word itself over a darker copy of it; the two
    // together centred in the rectangle.
    const bool icons = text_.hasFace(TextCache::Face::Icons) && !style.glyph.empty();
    const float wheel = icons ? line * 0.95f : 0;
    // The wheel is placed 1.1 wheels left of the word; moving the word right by half of that keeps
    // the pair centred.
    const float shift = wheel * 0.55f;
    const Rect word{w.x + shift, w.y, w.width, w.height};
    Color under = style.accent;
    under.a *= color.a;
    // The darker copy goes first, 4 and 5 canvas pixels off, so the word lands on top of it. Its
    // alpha follows the logo's, so both fade together.
    drawText(style.text, {word.x + 4 * s, word.y + 5 * s, word.width, word.height}, line, under,
             TextCache::Align::Center, TextCache::Face::Display);
    // The drawn extent is needed because the real letter widths are unknown until now; the wheel
    // and the bar are placed from it.
    const Rect ink =
        drawText(style.text, word, line, color, TextCache::Align::Center, TextCache::Face::Display);
    if (wheel > 0) {
        const Rect box{ink.x - wheel * 1.1f, w.y + (w.height - wheel) / 2, wheel, wheel};
        drawText(style.glyph, {box.x + 4 * s, box.y + 5 * s, wheel, wheel}, wheel, under,
                 TextCache::Align::Center, TextCache::Face::Icons);
        drawText(style.glyph, box, wheel, color, TextCache::Align::Center, TextCache::Face::Icons);
    }
    // A swoosh of trail under the word.
    const float bar = std::max(2.f, line * 0.09f);
    fillRounded(
        {ink.x + ink.width * 0.18f, ink.y + ink.height + bar * 0.5f, ink.width * 0.64f, bar},
        bar / 2, color);
}

// Picks how an image is drawn from its sprite's style and its fill method. Special figures return
// early, so just the ordinary panels and fills reach the text and icon drawn at the end.
void CanvasPass::drawImage(const Image& image, const Rect& w, Color tint, const Button* button) {
    const UiTheme::Style* style = image.sprite.empty() ? nullptr : &theme_.style(image.sprite.name);
    // For such a style, a colour set on the image replaces the style's colour instead of
    // multiplying it, which would darken it. Plain white counts as not set.
    const bool own =
        style && style->ownColor && (image.color.r < 1 || image.color.g < 1 || image.color.b < 1);
    const Color color = own ? times(tint, image.color)
                            : times(tint, times(image.color, style ? style->color : Color{}));
    // The medal ignores the fill method, whereas the logo and the gradient give way to a partial
    // fill.
    if (style && style->figure == UiTheme::Figure::Medal) return drawMedal(w, color);
    if (style && style->figure == UiTheme::Figure::Logo &&
        image.fillMethod == Image::FillMethod::none)
        return drawLogo(*style, w, color);
    if (style && style->figure == UiTheme::Figure::Glyph) {
        const float size = std::min(w.width, w.height);
        if (!style->glyph.empty() && text_.hasFace(TextCache::Face::Icons))
            drawText(style->glyph, w, size, color, TextCache::Align::Center,
                     TextCache::Face::Icons);
        else
            fillRounded({w.x + (w.width - size) / 2, w.y + (w.height - size) / 2, size, size},
                        size / 2, color);
        return;
    }
    if (style && style->figure == UiTheme::Figure::Gradient &&
        image.fillMethod == Image::FillMethod::none)
        return fillGradient(w, color, times(tint, times(image.color, style->accent)));
    // NaN is the only value unequal to itself and shows the image full; clamp01 alone would have
    // made it 0 and hidden the image.
    const float amount = image.fillAmount != image.fillAmount ? 1 : clamp01(image.fillAmount);
    const float radius = style ? style->radius * viewport_.scale() : 0;
    switch (image.fillMethod) {
        case Image::FillMethod::none:
            if (style)
                drawPanel(*style, w, color, button);
            else
                fillRect(w, buttonLook(color, button, theme_));
            break;
        case Image::FillMethod::horizontal:
            // Cut off from the right: at 0.25 a 200 wide bar is 50 wide, with its radius limited
            // to fit.
            fillRounded({w.x, w.y, w.width * amount, w.height}, radius,
                        buttonLook(color, button, theme_));
            break;
        case Image::FillMethod::radial:
            if (style && style->figure == UiTheme::Figure::Ring)
                fillRing(w, amount, color);
            else
                fillRadial(w, amount, color);
            break;
    }
    if (!style) return;
    // Chosen against the colour after hover, press or disabling, so the text stays readable when
    // the button's shade changes.
    const Color onIt = contrasting(buttonLook(color, button, theme_));
    if (!style->text.empty())
        drawText(
            style->text, w,
            std::min(w.height * 0.5f, w.width / std::max(1.f, float(style->text.size())) * 1.6f),
            onIt, TextCache::Align::Center, TextCache::Face::Display);
    drawIcon(*style, w, onIt);
}

// Draws a label in one of four ways: icon in place of the words, icon beside them, swollen by a
// countdown pulse, or plain. Each way adds one entry to drawnTexts_ with the label's own words,
// even when a glyph is shown for them.
void CanvasPass::drawLabel(const Label& label, const Rect& w, float alpha, const Button* owner) {
    if (label.text.empty()) return;
    Color c = label.color;
    const CountdownPulse* pulse = label.object().get<CountdownPulse>();
    if (pulse) c = pulse->drawnColor(c);
    c.a *= alpha;
    const int size = std::max(1, label.fontSize);
    const float line = static_cast<float>(size) * viewport_.scale();
    // Chosen from the unscaled size, so resizing the window never switches the typeface.
    const TextCache::Face face = theme_.faceFor(size);
    const TextCache::Align align = alignOf(label.alignment);
    // Icons are for centred labels on a button, and only when the icon font is available.
    const auto icon =
        owner && align == TextCache::Align::Center && text_.hasFace(TextCache::Face::Icons)
            ? theme_.iconForWords(label.text)
            : std::nullopt;
    if (icon && icon->replaces) {
        const float glyph = std::min(line * 1.3f, w.height * 0.8f);
        const Rect ink = drawText(icon->glyph, w, glyph, c, align, TextCache::Face::Icons);
        drawnTexts_.push_back({&label.object(), label.text, w, ink, order_});
        return;
    }
    if (icon) {
        // The icon and the words side by side, centred together, when both fit with room to
        // spare; a tight button keeps only its words.
        const float glyph = line * 1.15f, gap = line * 0.35f;
        constexpr float kMostWidth = 1 << 20;
        // Measured with the same arguments that drawText would pass, so the width tested is that
        // of the wrapped text.
        const auto t =
            text_.get(label.text, pixels(line, 4096), pixels(w.width, kMostWidth), align, face);
        const float words = t ? static_cast<float>(t->width) : 0;
        const float total = glyph + gap + words;
        // For a line of 20 the glyph takes 23 and the gap 7; with words 60 wide the total is 90,
        // and the button must be at least 110 wide. The height limit of 30 rejects words that
        // wrapped onto a second line.
        if (t && t->height <= static_cast<int>(line * 1.5f) && total <= w.width - line) {
            const float left = w.x + (w.width - total) / 2;
            drawText(icon->glyph, {left, w.y, glyph, w.height}, glyph, c, align,
                     TextCache::Face::Icons);
            // The box is exactly as wide as the words, so they are left aligned in it and do not
            // shift away from the icon.
            const Rect ink = drawText(label.text, {left + glyph + gap, w.y, words, w.height}, line,
                                      c, TextCache::Align::Left, face);
            drawnTexts_.push_back(
                {&label.object(), label.text, w, {left, ink.y, total, ink.height}, order_});
            return;
        }
    }
    if (pulse && pulse->drawnScale() != 1) {
        // A swelling text grows out of its aligned edge (or centre), in the face of its own size
        // and with its own line breaks.
        const float scale = pulse->drawnScale();
        // At scale 1.2 a box 100 wide grows by 20. Left-aligned text keeps its x, centred text
        // moves back 10 and right-aligned text 20, so the anchor stays put.
        const float grow = w.width * (scale - 1);
        Rect box{w.x, w.y - w.height * (scale - 1) / 2, w.width + grow, w.height * scale};
        if (align == TextCache::Align::Center) box.x -= grow / 2;
        if (align == TextCache::Align::Right) box.x -= grow;
        // Box and line height grow by the same factor. `face` is passed on unchanged, as picking
        // it anew for the larger size could swap the font in the middle of a pulse.
        const Rect ink = drawText(label.text, box, line * scale, c, align, face);
        drawnTexts_.push_back({&label.object(), label.text, w, ink, order_});
        return;
    }
    const Rect ink = drawText(label.text, w, line, c, align, face);
    drawnTexts_.push_back({&label.object(), label.text, w, ink, order_});
}

const UiTheme::Style* CanvasPass::styleOf(const SceneObject& o) const {
    const Image* image = o.get<Image>();
    if (!image || !image->isActiveAndEnabled() || image->sprite.empty()) return nullptr;
    return &theme_.style(image->sprite.name);
}

// Combines the entrances of the object and its ancestors, so children travel with their panel.
// Fades multiply and drops add up.
CanvasPass::Motion CanvasPass::motionOf(const SceneObject& object) {
    Motion m;
    if (shown_.empty()) return m;
    for (const SceneObject* o = &object; o; o = o->parent()) {
        const auto it = shown_.find(o);
        if (it == shown_.end()) continue;
        const UiTheme::Style* style = styleOf(*o);
        // The minimum avoids dividing by zero when the theme sets no entrance time.
        const float span = std::max(0.01f, theme_.entranceSeconds);
        const float t = clamp01(static_cast<float>(now_ - it->second.since) / span);
        if (t >= 1) continue;
        // Ease out: quick at first, settling into place.
        const float eased = 1 - (1 - t) * (1 - t) * (1 - t);
        // Halfway through, eased is 0.875: the object is 87.5% visible and has 12.5% of the rise
        // left.
        m.alpha *= eased;
        if (style && style->entrance == UiTheme::Entrance::Rise)
            m.drop += (1 - eased) * theme_.riseDistance * viewport_.scale();
    }
    return m;
}

void CanvasPass::trackEntrances(Engine& engine, const std::vector<CanvasOrder::Item>& items) {
    now_ = engine.clock().wallTime();
    const std::uint64_t frame = engine.clock().frameCount();
    // Only frame after frame does anything move: a picture taken after frames went by undrawn
    // (or the first one) shows everything in place.
    const bool drawing = lastFrame_ && frame == *lastFrame_ + 1;
    // Mark and sweep: flags are cleared, set again for the items present, and entries left
    // unmarked are dropped below.
    for (auto& [object, shown] : shown_) shown.seen = false;
    for (const CanvasOrder::Item& item : items) {
        const UiTheme::Style* style = styleOf(*item.object);
        if (!style || style->entrance == UiTheme::Entrance::None) continue;
        // Its first frame already shows a frame's worth of the entrance.
        const double since = drawing ? now_ - engine.clock().wallDelta() : -1e9;
        // try_emplace leaves an existing entry alone, so a running entrance keeps its start time.
        // A start of -1e9 counts as long finished.
        auto [it, added] = shown_.try_emplace(item.object, Shown{since, true});
        it->second.seen = true;
    }
    // An object that was hidden loses its entry and so enters anew when it returns. It also keeps
    // pointers to objects no longer listed from lingering as keys.
    std::erase_if(shown_, [](const auto& entry) { return !entry.second.seen; });
    lastFrame_ = frame;
}

void CanvasPass::drawItem(const CanvasOrder::Item& item) {
    if (!item.hasRect) return;
    // Counted before the invisible ones are left out, so the numbers follow the item order and may
    // have gaps.
    ++order_;
    const SceneObject& o = *item.object;
    const Motion motion = motionOf(o);
    // A fully faded item is not logged either, so it appears in none of the drawn lists.
    if (motion.alpha <= 0) return;
    Rect w = viewport_.toWindow(item.rect);
    // Window y grows downwards, so the item starts below its place and rises into it.
    w.y += motion.drop;
    const Button* button = usableButton(&o);
    const Image* image = o.get<Image>();
    const bool showImage = image && image->isActiveAndEnabled();
    const Color tint{1, 1, 1, motion.alpha};
    if (showImage) {
        drawImage(*image, w, tint, button);
    } else if (button) {
        // A button with no active image still has to be seen, so it is drawn as a panel; the
        // built-in blue is used when the catalogue has no sprite named Button.
        const bool themed = assets_ && assets_->has("sprite", "Button");
        const UiTheme::Style& style = theme_.style("Button");
        drawPanel(style, w, times(tint, themed ? style.color : kDefaultButton), button);
    }
    if (button) drawnButtons_.push_back({&o, w, order_});
    if (showImage && image->fillMethod == Image::FillMethod::none) {
        const UiTheme::Style* style = styleOf(o);
        // Estimates how well the image hides what lies behind it. With a style alpha of 0.9 and a
        // fade at 0.875 the product is about 0.79, so a panel still entering is not yet logged as
        // a cover.
        float opacity = image->color.a * motion.alpha * (style ? style->color.a : 1.f);
        // A gradient hides only as well as its weaker end, so its accent colour is considered too.
        if (style && style->figure == UiTheme::Figure::Gradient)
            opacity = std::min(opacity, image->color.a * style->accent.a);
        // Only plain and gradient figures fill their rectangle; a medal or a ring leaves parts of
        // it open.
        const bool solid = !style || (style->figure == UiTheme::Figure::Plain ||
                                      style->figure == UiTheme::Figure::Gradient);
        if (solid && opacity >= 0.85f) drawnCovers_.push_back({&o, w, order_});
    }
    if (const Toggle* t = o.get<Toggle>(); t && t->isActiveAndEnabled()) {
        const float s = std::min(w.width, w.height) * 0.6f;
        // The box sits at the left end, inset by the same distance as above and below, which
        // leaves the rest of a wide toggle free for its label.
        const Rect box{w.x + (w.height - s) / 2, w.y + (w.height - s) / 2, s, s};
        const float alpha = (t->interactable ? 1.f : kDisabledAlpha) * motion.alpha;
        fillRounded(box, s * 0.22f, {0.95f, 0.95f, 0.95f, alpha});
        const float in = std::max(2.f, s * 0.2f);
        Color on = theme_.paletteColor("success", {0.1f, 0.65f, 0.3f, 1});
        on.a *= alpha;
        if (t->isOn) fillRounded({box.x + in, box.y + in, s - 2 * in, s - 2 * in}, s * 0.12f, on);
    }
    if (const ParticleEffect* fx = o.get<ParticleEffect>(); fx && fx->particleSource() != 0)
        drawParticles(*fx, w, motion.alpha);
    if (const Label* l = o.get<Label>(); l && l->isActiveAndEnabled()) {
        // The label may sit on the button itself or on its direct child; deeper nesting finds no
        // owner and so gets neither icon nor dimming.
        const Button* owner = button ? button : usableButton(o.parent());
        // A button whose icon says what it does shows the icon in place of its words.
        const UiTheme::Style* ownerStyle =
            owner ? styleOf(owner == button ? o : *o.parent()) : nullptr;
        // Concerns labels on a child object only; one on the button itself is still drawn.
        if (ownerStyle && ownerStyle->iconOnly && owner != button) return;
        drawLabel(*l, w, (owner && !owner->interactable ? kDisabledAlpha : 1.f) * motion.alpha,
                  owner);
    }
}

void CanvasPass::drawParticles(const ParticleEffect& effect, const Rect& w, float alpha) {
    // findState may yield nothing when no particles were ever made, and drawing does not create
    // them.
    const Particles* particles = effect.engine().findState<Particles>();
    if (!particles || particles->alive() == 0) return;
    // A metre of the effect is its rectangle's shorter side; its flight is measured from where
    // each particle was sent out, so the burst stays on the rectangle wherever that is drawn.
    const float unit = std::min(w.width, w.height);
    const Vec2 centre{w.x + w.width / 2, w.y + w.height / 2};
    // Buffers reused for each particle: up to two figures, whose corners are copied into six
    // slots, so a figure must not have more than six.
    std::array<ParticleSprite::Figure, 2> figures;
    std::array<SDL_FPoint, 6> points;
    for (const Particles::Particle& p : particles->slots()) {
        if (!p.alive || p.source != effect.particleSource()) continue;
        const Vec3 flight = p.position - p.origin;
        // The flight's y points up and window y down, hence the minus.
        const Vec2 c{centre.x + flight.x * unit, centre.y - flight.y * unit};
        const float r = p.size() * unit / 2;
        // Skips specks less than a pixel across, and a NaN size as well, because any comparison
        // with NaN is false.
        if (!(r >= 0.5f)) continue;
        Color color = ParticleSprite::colorOf(p);
        color.a *= alpha;
        for (const ParticleSprite::Figure& f : ParticleSprite::figures(p, c, r, figures)) {
            for (std::size_t i = 0; i < f.count; ++i) points[i] = {f.corners[i].x, f.corners[i].y};
            fillPolygon({points.data(), f.count}, color);
        }
    }
}

void CanvasPass::drawAds(Engine& engine) {
    // A run that never used ads has no network to draw, and drawing makes none.
    const AdNetwork* found = engine.findState<AdNetwork>();
    if (!found) return;
    const AdNetwork& network = *found;
    const float s = viewport_.scale();
    // Ads are laid out on the reference canvas, centred in the canvas the output shows.
    const Vec2 at = CanvasArea::referenceOffset(viewport_.area());
    // Takes the rectangle by value, so shifting it leaves the caller's copy alone. The shift comes
    // first because it is in canvas units, which toWindow then scales.
    const auto window = [&](Rect r) {
        r.x += at.x;
        r.y += at.y;
        return viewport_.toWindow(r);
    };
    for (const auto& banner : AdLayout::visibleBanners(network)) {
        const Rect r = AdLayout::bannerRect(*banner);
        const Rect w = window(r);
        fillRect(w, kBannerBack);
        fillRect({w.x, w.y, w.width, std::max(1.f, 2 * s)}, kAdBar);
        drawText("Ad  " + banner->unitId(), w, std::min(28.f, r.height * 0.4f) * s, kBannerText,
                 TextCache::Align::Center);
    }
    const auto ad = network.showing();
    if (!ad) return;
    const Rect& c = Layout::kReferenceCanvas;
    // Uses the whole visible area rather than the reference canvas, so no strip of the game shows
    // at the sides on other aspect ratios.
    fillRect(viewport_.toWindow(viewport_.area()), kAdBack);
    drawText(adTitle(ad->format), window(Rect{c.x, c.y + 440, c.width, 90}), 56 * s, kAdText,
             TextCache::Align::Center, TextCache::Face::Display);
    drawText(ad->unitId, window(Rect{c.x, c.y + 380, c.width, 40}), 22 * s, {0.7f, 0.7f, 0.75f, 1},
             TextCache::Align::Center);
    // An ad without a duration shows a full bar instead of dividing by zero. At 15 of 30 seconds
    // the 600 wide bar is filled to 300.
    const float progress =
        ad->durationSeconds > 0
            ? clamp01(static_cast<float>(ad->elapsedSeconds / ad->durationSeconds))
            : 1.f;
    const Rect bar{c.x + 340, c.y + 300, 600, 16};
    fillRounded(window(bar), 8 * s, {1, 1, 1, 0.2f});
    fillRounded(window(Rect{bar.x, bar.y, bar.width * progress, bar.height}), 8 * s, kAdBar);
    const Rect close = window(AdLayout::closeBox());
    fillRounded(close, close.height / 2, {1, 1, 1, 0.15f});
    drawText("X", close, close.height * 0.6f, kAdText, TextCache::Align::Center,
             TextCache::Face::Bold);
}

void CanvasPass::drawToasts(Engine& engine) {
    const Toasts* shown = engine.findState<Toasts>();
    if (!shown) return;
    const auto& toasts = shown->visible();
    const float s = viewport_.scale();
    const float middle = viewport_.area().x + viewport_.area().width / 2;
    float bottom = Toasts::kBottom;
    // Walks from the newest to the oldest, so the newest sits lowest and older ones are pushed up.
    for (auto it = toasts.rbegin(); it != toasts.rend(); ++it) {
        // Measured in window pixels because that is how the cache renders: at scale 1.5 the line
        // is 36 and the wrap width 1500.
        const auto t = text_.get(it->text, static_cast<int>(std::lround(kToastLine * s)),
                                 static_cast<int>(1000 * s), TextCache::Align::Center);
        // Divided by the scale to return to canvas units, in which the boxes are stacked. If the
        // text cannot be made, an empty box one line high keeps the stack's spacing.
        const float tw = t ? static_cast<float>(t->width) / s : 0;
        const float th = t ? static_cast<float>(t->height) / s : kToastLine;
        const Rect box{middle - tw / 2 - Toasts::kPadding, bottom, tw + 2 * Toasts::kPadding,
                       th + 2 * Toasts::kPadding};
        const Rect w = viewport_.toWindow(box);
        fillRounded(w, w.height / 2, kToastBack);
        drawText(it->text, w, kToastLine * s, kToastText, TextCache::Align::Center);
        // Canvas y points up, so adding moves the next box above this one.
        bottom += box.height + Toasts::kGap;
    }
}

void CanvasPass::draw(Engine& engine) {
    int width = 0, height = 0;
    // Without a size nothing can be placed; the logs of the previous frame then stay as they were.
    if (SDL_GetRendererOutputSize(&renderer_, &width, &height) != 0) return;
    viewport_ = CanvasViewport(width, height);
    // Layouts and clicks use the canvas this output shows.
    engine.state<CanvasArea>().rect = viewport_.area();
    drawnTexts_.clear();
    drawnButtons_.clear();
    drawnCovers_.clear();
    order_ = 0;
    // Collected after the canvas area is set, because the layout rectangles read here depend on
    // it.
    const std::vector<CanvasOrder::Item> items = CanvasOrder::items(engine);
    // Must run before the first drawItem: motionOf relies on the now_ and shown_ set here.
    trackEntrances(engine, items);
    for (const CanvasOrder::Item& item : items) drawItem(item);
    drawAds(engine);
    drawToasts(engine);
    // Comes after the last text of the frame, as the toasts still use the cache.
    text_.endFrame();
}

}  // namespace ts
