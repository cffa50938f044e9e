#pragma once
// The canvas the UI is laid out on for the output it shows in: the 1280x720 reference canvas
// made wider for a wider output, or taller for a taller one, so that anchors reach the output's
// real edges (a phone's HUD sits in its corners) while the scale stays that of the reference
// canvas's shorter fit. The renderer sets it for the output it draws; until it does, layouts
// use the reference canvas itself, as headless runs without pictures do.
#include "engine/core/Vec2.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Rect.h"

namespace ts {

class CanvasArea {
  public:
    /// The canvas for an output of `width` x `height` pixels (each taken as at least 1).
    static Rect forOutput(int width, int height);
    /// Where the reference canvas's lower-left corner sits when it is centred in `area`.
    static Vec2 referenceOffset(const Rect& area);

    /// The canvas layouts are laid out on now.
    Rect rect = Layout::kReferenceCanvas;
};

}  // namespace ts
