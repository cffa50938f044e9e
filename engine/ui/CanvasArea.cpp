/*
 * Fits the reference canvas to an output's proportions by growing one axis, and centres the
 * reference canvas in the result.
 */
#include "engine/ui/CanvasArea.h"

#include <algorithm>

#include "engine/ui/Layout.h"

namespace ts {

Rect CanvasArea::forOutput(int width, int height) {
    const Rect& ref = Layout::kReferenceCanvas;
    const float w = static_cast<float>(std::max(1, width)),
                h = static_cast<float>(std::max(1, height));
    // Cross-multiplied aspect ratios: 2400x1080 is wider than 1280x720, so the height stays 720
    // and the width becomes 720 * 2400 / 1080 = 1600.
    if (w * ref.height >= h * ref.width) return {ref.x, ref.y, ref.height * w / h, ref.height};
    return {ref.x, ref.y, ref.width, ref.width * h / w};
}

Vec2 CanvasArea::referenceOffset(const Rect& area) {
    const Rect& ref = Layout::kReferenceCanvas;
    return {(area.width - ref.width) / 2, (area.height - ref.height) / 2};
}

}  // namespace ts
