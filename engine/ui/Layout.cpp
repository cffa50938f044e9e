/*
 * Turns a layout's settings into a rectangle on the canvas. screenRect climbs to the nearest
 * ancestor that has a layout, which does the same in turn; the outermost one starts from the
 * canvas, and rectIn then places each layout inside the result on the way back down. Nothing is
 * cached, so a changed field or canvas area shows in the next call.
 */
#include "engine/ui/Layout.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/CanvasArea.h"
#include "engine/ui/LayoutCodecs.h"

namespace ts {

Rect Layout::rectIn(const Rect& parent) const {
    if (stretch) {
        // Margins wider than the parent leave an empty rectangle at the left margin: 80 left and
        // 40 right in a width of 100 give width 0 at x + 80.
        return {parent.x + margin.left, parent.y + margin.bottom,
                std::max(0.f, parent.width - margin.left - margin.right),
                std::max(0.f, parent.height - margin.bottom - margin.top)};
    }
    const float w = std::max(0.f, size.x), h = std::max(0.f, size.y);
    // With the default anchor, pivot and size and a pos of 0, the reference canvas gives the point
    // (640, 360) and the rectangle {590, 310, 100, 100}.
    const Vec2 at{parent.x + anchor.x * parent.width + pos.x,
                  parent.y + anchor.y * parent.height + pos.y};
    return {at.x - pivot.x * w, at.y - pivot.y * h, w, h};
}

Rect Layout::screenRect() const {
    // Ancestors without a layout are passed over, so a plain grouping object does not affect
    // placement.
    for (const SceneObject* up = object().parent(); up; up = up->parent())
        if (const Layout* outer = up->get<Layout>()) return rectIn(outer->screenRect());
    const CanvasArea* area = object().engine().findState<CanvasArea>();
    return rectIn(area ? area->rect : kReferenceCanvas);
}

}  // namespace ts

namespace {
const ts::Registration<ts::Layout> layoutRegistration{"Layout", [](ts::TypeBuilder<ts::Layout>& t) {
                                                          t.field("anchor", &ts::Layout::anchor)
                                                              .field("pivot", &ts::Layout::pivot)
                                                              .field("pos", &ts::Layout::pos)
                                                              .field("size", &ts::Layout::size)
                                                              .field("stretch",
                                                                     &ts::Layout::stretch)
                                                              .field("margin", &ts::Layout::margin);
                                                      }};
}  // namespace
