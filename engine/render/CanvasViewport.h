#pragma once
// Where the 1280x720 reference canvas sits in a window. The canvas is letterboxed: scaled by
// the same factor on both axes (so text and round things keep their shape, and a click lands
// where the picture is) and centred, leaving bars at the sides or at top and bottom when the
// window's shape differs. The 3D view behind it always fills the whole window.
#include "engine/core/Vec2.h"
#include "engine/ui/Rect.h"

namespace ts {

class CanvasViewport {
  public:
    /// The canvas inside a window of `width` x `height` pixels.
    CanvasViewport(int width, int height);

    /// Window pixels per canvas pixel.
    float scale() const { return scale_; }
    /// A canvas rectangle (lower-left corner, y up) in window pixels: x, y of its top-left
    /// corner (y down), width, height.
    Rect toWindow(const Rect& canvas) const;
    /// A canvas point in window pixels.
    Vec2 toWindow(Vec2 canvas) const;
    /// A window pixel (y down) as a canvas point (y up); outside the canvas past its edges.
    Vec2 toCanvas(Vec2 window) const;

  private:
    float scale_ = 1, offsetX_ = 0, offsetY_ = 0;
};

}  // namespace ts
