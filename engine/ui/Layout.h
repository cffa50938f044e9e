#pragma once
// Placement of a UI object inside its parent's rectangle, on the 1280x720 reference canvas
// (pixels, origin at the lower left, y up). Either a fixed-size rectangle whose pivot sits at
// an anchor point of the parent (plus an offset), or one stretched over the parent minus margins.
#include "engine/core/Component.h"
#include "engine/core/Vec2.h"
#include "engine/ui/Margin.h"
#include "engine/ui/Rect.h"

namespace ts {

class Layout : public Component {
  public:
    /// The canvas every layout is laid out on; front ends scale it to their window.
    static constexpr Rect kReferenceCanvas{0, 0, 1280, 720};

    /// This object's rectangle inside `parent`; sizes that would be negative become 0.
    Rect rectIn(const Rect& parent) const;
    /// The rectangle on the canvas: the nearest ancestor with a layout gives the parent
    /// rectangle, the whole canvas (the engine's CanvasArea, else the reference canvas) when
    /// there is none.
    Rect screenRect() const;
    /// True when a point of the reference canvas lies in screenRect (for click hit-testing).
    bool contains(Vec2 canvasPoint) const { return screenRect().contains(canvasPoint); }

    /// Point of the parent rectangle, 0..1 on each axis, that the pivot is placed at.
    Vec2 anchor{0.5f, 0.5f};
    /// Point of this rectangle, 0..1 on each axis, placed at the anchor.
    Vec2 pivot{0.5f, 0.5f};
    /// Offset of the pivot from the anchor, in pixels.
    Vec2 pos;
    /// Width and height in pixels.
    Vec2 size{100, 100};
    /// Fill the parent minus `margin`, ignoring anchor, pivot, pos and size.
    bool stretch = false;
    Margin margin;
};

}  // namespace ts
