#include "engine/render/CanvasViewport.h"

#include <algorithm>

#include "engine/ui/Layout.h"

namespace ts {

CanvasViewport::CanvasViewport(int width, int height) {
    const Rect& ref = Layout::kReferenceCanvas;
    const float w = static_cast<float>(std::max(1, width)),
                h = static_cast<float>(std::max(1, height));
    scale_ = std::min(w / ref.width, h / ref.height);
    offsetX_ = (w - ref.width * scale_) / 2;
    offsetY_ = (h - ref.height * scale_) / 2;
}

Vec2 CanvasViewport::toWindow(Vec2 p) const {
    const Rect& ref = Layout::kReferenceCanvas;
    return {offsetX_ + (p.x - ref.x) * scale_, offsetY_ + (ref.y + ref.height - p.y) * scale_};
}

Rect CanvasViewport::toWindow(const Rect& r) const {
    const Vec2 topLeft = toWindow(Vec2{r.x, r.y + r.height});
    return {topLeft.x, topLeft.y, r.width * scale_, r.height * scale_};
}

Vec2 CanvasViewport::toCanvas(Vec2 w) const {
    const Rect& ref = Layout::kReferenceCanvas;
    return {ref.x + (w.x - offsetX_) / scale_, ref.y + ref.height - (w.y - offsetY_) / scale_};
}

}  // namespace ts
