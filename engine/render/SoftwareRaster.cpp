#include "engine/render/SoftwareRaster.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/TriangleBatch.h"

namespace ts {
namespace {

Uint32 solidPixel(Uint8 r, Uint8 g, Uint8 b) {
    return 0xff000000u | Uint32{r} << 16 | Uint32{g} << 8 | Uint32{b};
}

Uint32 solidPixel(SDL_Color c) {
    return solidPixel(c.r, c.g, c.b);
}

// The first pixel whose centre lies at or right of (below) `edge`, within [0, limit]. Worked
// out without std::ceil, which is a library call on the baseline instruction set and is asked
// for twice a row of every polygon.
int firstCentreFrom(float edge, int limit) {
    const float e = edge - 0.5f;
    if (!(e > 0)) return 0;  // not a number too
    if (!(e < static_cast<float>(limit))) return limit;
    const int i = static_cast<int>(e);
    return static_cast<float>(i) < e ? i + 1 : i;
}

// A channel in 16.16 fixed point, for stepping a shaded span along without rounding each pixel.
std::int32_t fixed(float v) {
    return static_cast<std::int32_t>(std::clamp(v, 0.f, 255.f) * 65536.f + 32768.f);
}

// The byte of a fixed-point channel, which stays within 0 to 255.5 (see fixed).
Uint8 channel(std::int32_t v) {
    return static_cast<Uint8>(v >> 16);
}

// The colour laid over `under` at `a` out of 255, rounded to the byte as a blend is.
Uint32 blended(Uint32 under, Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
    const Uint32 keep = 255u - a;
    auto mix = [&](Uint32 over, int shift) {
        const Uint32 below = (under >> shift) & 0xffu;
        return ((over * a + below * keep + 127u) / 255u) << shift;
    };
    return 0xff000000u | mix(r, 16) | mix(g, 8) | mix(b, 0);
}

}  // namespace

void SoftwareRaster::paint(Target target, SDL_Color clear, std::span<const SkyRow> skyRows,
                           const TriangleBatch& sky, const TriangleBatch& shapes) {
    if (target.width <= 0 || target.height <= 0 || !target.pixels) return;
    const std::size_t pixels =
        static_cast<std::size_t>(target.width) * static_cast<std::size_t>(target.height);
    const std::size_t polygons = shapes.polygonCount();
    if (ranks_.size() != pixels || target.width != target_.width ||
        polygons + 1 > std::numeric_limits<std::uint32_t>::max() - base_) {
        ranks_.assign(pixels, 0);
        base_ = 1;
    }
    target_ = target;
    const auto rows = static_cast<std::size_t>(target.height);
    taken_.assign(rows, 0);
    left_.resize(rows);
    right_.resize(rows);
    leftShade_.resize(rows);
    rightShade_.resize(rows);
    // This frame's ranks run from base to base + polygons: the i-th polygon painted has rank
    // base + 1 + i, and anything below base is untaken.
    const std::uint32_t base = base_;
    frameBase_ = base;
    base_ += static_cast<std::uint32_t>(polygons) + 1;

    bool seeThrough = false;
    for (std::size_t i = polygons; i-- > 0;) {
        const auto corners = shapes.cornersInOrder(i);
        if (corners[0].color.a < 255) {
            seeThrough = true;
            continue;
        }
        fill(Fill::Solid, corners, base + 1 + static_cast<std::uint32_t>(i));
    }
    fillSky(clear, skyRows);
    for (std::size_t i = 0; i < sky.polygonCount(); ++i)
        fill(Fill::Sky, sky.cornersInOrder(i), base);
    if (seeThrough)
        for (std::size_t i = 0; i < polygons; ++i) {
            const auto corners = shapes.cornersInOrder(i);
            if (corners[0].color.a < 255)
                fill(Fill::SeeThrough, corners, base + 1 + static_cast<std::uint32_t>(i));
        }
}

bool SoftwareRaster::scan(std::span<const SDL_Vertex> corners, bool shaded) {
    float top = std::numeric_limits<float>::infinity(), bottom = -top;
    for (const SDL_Vertex& v : corners) {
        if (!std::isfinite(v.position.x) || !std::isfinite(v.position.y)) return false;
        top = std::min(top, v.position.y);
        bottom = std::max(bottom, v.position.y);
    }
    rowFrom_ = firstCentreFrom(top, target_.height);
    rowTo_ = firstCentreFrom(bottom, target_.height);
    if (rowFrom_ >= rowTo_) return false;
    for (int y = rowFrom_; y < rowTo_; ++y) {
        left_[static_cast<std::size_t>(y)] = std::numeric_limits<float>::infinity();
        right_[static_cast<std::size_t>(y)] = -std::numeric_limits<float>::infinity();
    }
    // Each edge gives the rows whose centre line it crosses (from its upper end, included, to
    // its lower, not); a convex polygon's two crossings of a row are its span's ends. An edge
    // is always walked from its upper end, so two polygons sharing it meet without a gap.
    for (std::size_t k = 0; k < corners.size(); ++k) {
        const SDL_Vertex* a = &corners[k];
        const SDL_Vertex* b = &corners[(k + 1) % corners.size()];
        if (a->position.y > b->position.y) std::swap(a, b);
        const float height = b->position.y - a->position.y;
        if (!(height > 0)) continue;
        const int from = std::max(rowFrom_, firstCentreFrom(a->position.y, target_.height));
        const int to = std::min(rowTo_, firstCentreFrom(b->position.y, target_.height));
        const float slope = (b->position.x - a->position.x) / height;
        for (int y = from; y < to; ++y) {
            const auto row = static_cast<std::size_t>(y);
            const float t = static_cast<float>(y) + 0.5f - a->position.y;
            const float x = a->position.x + t * slope;
            const bool isLeft = x<left_[row], isRight = x> right_[row];
            if (!isLeft && !isRight) continue;
            if (isLeft) left_[row] = x;
            if (isRight) right_[row] = x;
            if (!shaded) continue;
            const float f = t / height;
            auto lerp = [f](Uint8 p, Uint8 q) {
                return static_cast<float>(p) + (static_cast<float>(q) - static_cast<float>(p)) * f;
            };
            const SDL_Color &ca = a->color, &cb = b->color;
            const Shade s{lerp(ca.r, cb.r), lerp(ca.g, cb.g), lerp(ca.b, cb.b), lerp(ca.a, cb.a)};
            if (isLeft) leftShade_[row] = s;
            if (isRight) rightShade_[row] = s;
        }
    }
    return true;
}

void SoftwareRaster::fill(Fill mode, std::span<const SDL_Vertex> corners, std::uint32_t rank) {
    const SDL_Color first = corners[0].color;
    bool shaded = false;
    for (const SDL_Vertex& v : corners) {
        const SDL_Color c = v.color;
        shaded |= c.r != first.r || c.g != first.g || c.b != first.b || c.a != first.a;
    }
    if (!scan(corners, shaded)) return;
    const int width = target_.width;
    const std::uint32_t untaken = frameBase_;
    const Uint32 solid = solidPixel(first);
    for (int y = rowFrom_; y < rowTo_; ++y) {
        const auto row = static_cast<std::size_t>(y);
        if (mode != Fill::SeeThrough && taken_[row] >= width) continue;
        const int from = firstCentreFrom(left_[row], width);
        const int to = firstCentreFrom(right_[row], width);
        if (from >= to) continue;
        Uint32* out = pixelRow(y);
        std::uint32_t* ranks = ranks_.data() + row * static_cast<std::size_t>(width);
        if (!shaded && mode == Fill::Solid) {
            // Written whether taken or not, so the loop does not branch on a pattern the
            // processor cannot guess (the edges of whatever lies in front).
            int took = 0;
            for (int x = from; x < to; ++x) {
                const bool free = ranks[x] < untaken;
                ranks[x] = free ? rank : ranks[x];
                out[x] = free ? solid : out[x];
                took += free;
            }
            taken_[row] += took;
            continue;
        }
        if (!shaded && mode == Fill::Sky) {
            for (int x = from; x < to; ++x)
                if (ranks[x] < untaken) out[x] = solid;
            continue;
        }
        if (!shaded) {
            for (int x = from; x < to; ++x)
                if (ranks[x] < rank) out[x] = blended(out[x], first.r, first.g, first.b, first.a);
            continue;
        }
        // Colours of a shaded span change linearly from one end to the other: stepped in fixed
        // point from its first pixel's to its last's, which stays between the two.
        const Shade l = leftShade_[row], r = rightShade_[row];
        const float across = right_[row] - left_[row];
        const float unit = across > 0 ? 1.f / across : 0.f;
        // A span whose edge runs out to infinity (a slope that overflowed) gives no share at
        // all (infinity times nothing); it takes its left end's colour rather than a channel
        // that is not a number.
        auto share = [&](float x) {
            const float f = (x - left_[row]) * unit;
            return f > 0 ? std::min(f, 1.f) : 0.f;
        };
        const float f0 = share(static_cast<float>(from) + 0.5f);
        const float f1 = share(static_cast<float>(to) - 0.5f);
        const float ends[4][2] = {{l.r, r.r}, {l.g, r.g}, {l.b, r.b}, {l.a, r.a}};
        std::int32_t channels[4], steps[4];
        for (int k = 0; k < 4; ++k) {
            const float d = ends[k][1] - ends[k][0];
            channels[k] = fixed(ends[k][0] + d * f0);
            const std::int32_t last = fixed(ends[k][0] + d * f1);
            steps[k] = to - from > 1 ? (last - channels[k]) / (to - from - 1) : 0;
        }
        if (mode == Fill::SeeThrough) {
            for (int x = from; x < to; ++x) {
                if (ranks[x] < rank)
                    out[x] = blended(out[x], channel(channels[0]), channel(channels[1]),
                                     channel(channels[2]), channel(channels[3]));
                for (int k = 0; k < 4; ++k) channels[k] += steps[k];
            }
            continue;
        }
        int took = 0;
        for (int x = from; x < to; ++x) {
            if (ranks[x] < untaken) {
                out[x] =
                    solidPixel(channel(channels[0]), channel(channels[1]), channel(channels[2]));
                if (mode == Fill::Solid) {
                    ranks[x] = rank;
                    ++took;
                }
            }
            for (int k = 0; k < 3; ++k) channels[k] += steps[k];
        }
        taken_[row] += took;
    }
}

void SoftwareRaster::fillSky(SDL_Color clear, std::span<const SkyRow> skyRows) {
    const int width = target_.width;
    const std::uint32_t untaken = frameBase_;
    auto paintRows = [&](int from, int to, SDL_Color c) {
        const Uint32 pixel = solidPixel(c);
        for (int y = std::max(from, 0); y < std::min(to, target_.height); ++y) {
            const auto row = static_cast<std::size_t>(y);
            if (taken_[row] >= width) continue;
            Uint32* out = pixelRow(y);
            if (taken_[row] == 0) {
                std::fill_n(out, width, pixel);
                continue;
            }
            const std::uint32_t* ranks = ranks_.data() + row * static_cast<std::size_t>(width);
            for (int x = 0; x < width; ++x)
                if (ranks[x] < untaken) out[x] = pixel;
        }
    };
    int y = 0;
    for (const SkyRow& r : skyRows) {
        paintRows(y, r.top, clear);
        paintRows(r.top, r.bottom, r.color);
        y = std::max(y, r.bottom);
    }
    paintRows(y, target_.height, clear);
}

Uint32* SoftwareRaster::pixelRow(int y) const {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(static_cast<void*>(target_.pixels)) +
                                     static_cast<std::ptrdiff_t>(y) * target_.pitch);
}

}  // namespace ts
