/*
 * Computes where ads lie on the reference canvas, whose y axis points up, and filters the
 * network's banners down to those on screen. The results are canvas rectangles, so a caller
 * drawing them still has to convert to window pixels.
 */
#include "engine/render/AdLayout.h"

#include <algorithm>

#include "engine/adnet/AdNetwork.h"
#include "engine/adnet/BannerView.h"
#include "engine/ui/Layout.h"

namespace ts {

Rect AdLayout::bannerRect(const BannerView& banner) {
    const Rect& c = Layout::kReferenceCanvas;
    const AdSize size = banner.size();
    // A width of 0 means the full canvas width; other sizes are doubled and capped at the canvas.
    const float w = size.width == 0 ? c.width : std::min(c.width, float(size.width) * kCanvasPerDp);
    const float h = std::min(c.height, float(std::max(0, size.height)) * kCanvasPerDp);
    const float left = c.x, centreX = c.x + (c.width - w) / 2, right = c.x + c.width - w;
    // A 50 dp banner is 100 high, so on the 720 high canvas its top position starts at c.y + 620.
    const float bottom = c.y, centreY = c.y + (c.height - h) / 2, top = c.y + c.height - h;
    switch (banner.position()) {
        case AdPosition::Top:
            return {centreX, top, w, h};
        case AdPosition::Bottom:
            return {centreX, bottom, w, h};
        case AdPosition::TopLeft:
            return {left, top, w, h};
        case AdPosition::TopRight:
            return {right, top, w, h};
        case AdPosition::BottomLeft:
            return {left, bottom, w, h};
        case AdPosition::BottomRight:
            return {right, bottom, w, h};
        case AdPosition::Center:
            break;
    }
    return {centreX, centreY, w, h};
}

std::vector<std::shared_ptr<BannerView>> AdLayout::visibleBanners(const AdNetwork& network) {
    std::vector<std::shared_ptr<BannerView>> out;
    // Null entries are skipped, and the network's order is kept.
    for (auto& b : network.banners())
        if (b && b->isLoaded() && b->isShown() && !b->isDestroyed()) out.push_back(b);
    return out;
}

Rect AdLayout::closeBox() {
    const Rect& c = Layout::kReferenceCanvas;
    constexpr float kSize = 64, kInset = 24;
    return {c.x + c.width - kSize - kInset, c.y + c.height - kSize - kInset, kSize, kSize};
}

}  // namespace ts
