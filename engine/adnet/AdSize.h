#pragma once
// The size of a banner view, in density-independent pixels.

namespace ts {

/// How a banner's size was chosen.
enum class BannerSizeKind { Standard, Smart, Adaptive, MediumRectangle, Custom };

/// A banner size. Width 0 means "the full width of the screen" (smart banners).
struct AdSize {
    BannerSizeKind kind = BannerSizeKind::Standard;
    int width = 320;
    int height = 50;

    /// The classic 320 x 50 banner.
    static constexpr AdSize standard() { return {BannerSizeKind::Standard, 320, 50}; }
    /// Full screen width, 50 high.
    static constexpr AdSize smart() { return {BannerSizeKind::Smart, 0, 50}; }
    /// An anchored banner filling `width`; its height grows with the width, between 50 and 90,
    /// so it keeps roughly the standard banner's shape on wide screens.
    static constexpr AdSize adaptive(int width) {
        // Past 576 the height is capped anyway; testing the width first keeps width * 5 from
        // overflowing on absurd widths.
        int height = width >= 576 ? 90 : width * 5 / 32;
        if (height < 50) height = 50;
        return {BannerSizeKind::Adaptive, width, height};
    }
    /// The 300 x 250 box used for large banners.
    static constexpr AdSize mediumRectangle() {
        return {BannerSizeKind::MediumRectangle, 300, 250};
    }
    /// Any other size.
    static constexpr AdSize custom(int width, int height) {
        return {BannerSizeKind::Custom, width, height};
    }

    /// False for sizes no banner can have (a non-positive height, or a negative width, or a
    /// zero width on anything but a smart banner); loads of such views fail.
    constexpr bool valid() const {
        if (height <= 0 || width < 0) return false;
        return width > 0 || kind == BannerSizeKind::Smart;
    }
    bool operator==(const AdSize&) const = default;
};

}  // namespace ts
