#pragma once
// Where the canvas sits in a window: the canvas is the window's CanvasArea (the 1280x720
// reference canvas widened or heightened to the window's shape), scaled by the same factor on
// both axes, so text and round things keep their shape, a click lands where the picture is,
// and anchors reach the window's edges.
#include "engine/core/Vec2.h"
#include "engine/ui/Rect.h"

namespace ts {

class CanvasViewport {
  public:
    /// The canvas inside a window of `width` x `height` pixels.
    CanvasViewport(int width, int height);

    /// Window pixels per canvas pixel.
    float scale() const { return scale_; }
    /// The canvas this window shows (see CanvasArea).
    const Rect& area() const { return area_; }
    /// A canvas rectangle (lower-left corner, y up) in window pixels: x, y of its top-left
    /// corner (y down), width, height.
    Rect toWindow(const Rect& canvas) const;
    /// A canvas point in window pixels.
    Vec2 toWindow(Vec2 canvas) const;
    /// A window pixel (y down) as a canvas point (y up); outside the canvas past its edges.
    Vec2 toCanvas(Vec2 window) const;

  private:
    Rect area_;
    float scale_ = 1, offsetX_ = 0, offsetY_ = 0;
};

}  // namespace ts
