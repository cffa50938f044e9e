#pragma once
// How one particle is painted, the same in the 3D view and on a canvas: a flat figure facing the
// eye (a four-pointed glint, a soft round cloud, or a scrap that narrows and widens as it
// tumbles), in its colour fading with its age.
#include <array>
#include <cstddef>
#include <span>

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Particles.h"

namespace ts {

class ParticleSprite {
  public:
    /// A convex polygon in screen pixels.
    struct Figure {
        std::array<Vec2, 6> corners{};
        std::size_t count = 0;
        std::span<const Vec2> points() const { return {corners.data(), count}; }
    };

    /// The colour `p` is painted in now: dust thins out over its whole life, glints and scraps
    /// stay bright until near the end.
    static Color colorOf(const Particles::Particle& p);
    /// The figures (one or two) `p` is painted as, `radius` pixels about `centre`, written into
    /// `out`.
    static std::span<const Figure> figures(const Particles::Particle& p, Vec2 centre, float radius,
                                           std::array<Figure, 2>& out);
};

}  // namespace ts
