#pragma once
// Where the local ad network's ads sit on the reference canvas, for drawing them and for taps
// on them. Banner views are anchored at their position with their size in density-independent
// pixels, two canvas pixels each (the canvas's 720 pixels standing for a phone's 360 dp in
// landscape); they lie over every canvas, as a phone's native views do. The full-screen ad
// covers everything, with its close box at the top right.
#include <memory>
#include <vector>

#include "engine/ui/Rect.h"

namespace ts {

class AdNetwork;
class BannerView;

class AdLayout {
  public:
    /// Canvas pixels per density-independent pixel.
    static constexpr float kCanvasPerDp = 2;

    /// The rectangle of a banner view (a smart banner spans the canvas).
    static Rect bannerRect(const BannerView& banner);
    /// The banner views that are on screen (loaded, shown, not destroyed), oldest first.
    static std::vector<std::shared_ptr<BannerView>> visibleBanners(const AdNetwork& network);
    /// The close box of the full-screen ad.
    static Rect closeBox();
};

}  // namespace ts
