/*
 * Maps between canvas points (y up) and window pixels (y down) with one scale and a centring
 * offset, both fixed at construction.
 */
#include "engine/render/CanvasViewport.h"

#include <algorithm>

#include "engine/ui/CanvasArea.h"

namespace ts {

CanvasViewport::CanvasViewport(int width, int height)
    : area_(CanvasArea::forOutput(width, height)) {
    // A size of zero or less counts as one pixel, so a collapsed window does not bring scale_ to
    // zero, which toCanvas divides by.
    const float w = static_cast<float>(std::max(1, width)),
                h = static_cast<float>(std::max(1, height));
    scale_ = std::min(w / area_.width, h / area_.height);
    offsetX_ = (w - area_.width * scale_) / 2;
    offsetY_ = (h - area_.height * scale_) / 2;
}

Vec2 CanvasViewport::toWindow(Vec2 p) const {
    return {offsetX_ + (p.x - area_.x) * scale_,
            offsetY_ + (area_.y + area_.height - p.y) * scale_};
}

Rect CanvasViewport::toWindow(const Rect& r) const {
    // The y flip makes the rectangle's highest canvas y its top edge in the window.
    const Vec2 topLeft = toWindow(Vec2{r.x, r.y + r.height});
    return {topLeft.x, topLeft.y, r.width * scale_, r.height * scale_};
}

Vec2 CanvasViewport::toCanvas(Vec2 w) const {
    return {area_.x + (w.x - offsetX_) / scale_,
            area_.y + area_.height - (w.y - offsetY_) / scale_};
}

}  // namespace ts
