#pragma once
// Paints a frame of the 3D view into 32-bit pixels, a span a row for each convex polygon,
// and gives every pixel its colour once where it can: the solid polygons nearest first, each
// pixel taken by the first one that covers it (what lies behind is never filled), then the sky
// into the pixels none took, then the see-through polygons farthest first, each blended where
// nothing after it in painting order lies in front. The picture is the painter's algorithm's,
// far to near, without painting the ground under the track and the track under the riders.
#include <SDL.h>

#include <cstdint>
#include <span>
#include <vector>

namespace ts {

class TriangleBatch;

class SoftwareRaster {
  public:
    /// Rows [top, bottom) of the sky in one colour, painted before the sky's polygons.
    struct SkyRow {
        int top, bottom;
        SDL_Color color;
    };
    /// Where a frame goes: `width` x `height` pixels in ARGB8888, `pitch` bytes a row (not
    /// owned; valid for the call).
    struct Target {
        Uint32* pixels;
        int pitch;
        int width, height;
    };

    /// Paints the whole target: `clear`, then `skyRows`, then `sky` (all behind every shape),
    /// then `shapes`; both batches sorted. Pixels a polygon's edge passes through belong to it
    /// when their centre lies inside.
    void paint(Target target, SDL_Color clear, std::span<const SkyRow> skyRows,
               const TriangleBatch& sky, const TriangleBatch& shapes);

  private:
    // The channels of a colour as floats, to be blended across a polygon.
    struct Shade {
        float r, g, b, a;
    };
    enum class Fill { Solid, Sky, SeeThrough };

    // Finds the rows a polygon covers and where each row's span begins and ends; false when
    // it covers no pixel centre.
    bool scan(std::span<const SDL_Vertex> corners, bool shaded);
    void fill(Fill mode, std::span<const SDL_Vertex> corners, std::uint32_t rank);
    void fillSky(SDL_Color clear, std::span<const SkyRow> skyRows);
    Uint32* pixelRow(int y) const;

    Target target_{};
    // The painting rank of the solid polygon that took each pixel; ranks below base_ are left
    // from earlier frames and count as untaken, so the buffer needs no clearing each frame.
    std::vector<std::uint32_t> ranks_;
    std::uint32_t base_ = 1, frameBase_ = 1;
    // Pixels taken in each row, to pass over rows that are full.
    std::vector<int> taken_;
    // The last scanned polygon: rows [rowFrom_, rowTo_), each with its span's edges (x of the
    // crossing of the row's centre line) and, for shaded polygons, their colours.
    int rowFrom_ = 0, rowTo_ = 0;
    std::vector<float> left_, right_;
    std::vector<Shade> leftShade_, rightShade_;
};

}  // namespace ts
