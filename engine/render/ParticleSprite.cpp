/*
 * Turns a particle's look, spin and age into a colour and flat convex polygons. The caller
 * supplies the centre, radius and storage, and nothing is kept between calls. The returned span
 * points into that storage, so it must be read before the array is filled for the next particle.
 */
#include "engine/render/ParticleSprite.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ts {

Color ParticleSprite::colorOf(const Particles::Particle& p) {
    const float left = 1 - p.share();
    Color c = p.color;
    // Looks other than puff hold full alpha until a quarter of life is left: at share 0.5 the
    // factor is min(1, 2) = 1, at 0.9 it is 0.4.
    c.a *= p.look == ParticleBurst::Look::puff ? left : std::min(1.f, left * 4);
    return c;
}

std::span<const ParticleSprite::Figure> ParticleSprite::figures(const Particles::Particle& p,
                                                                Vec2 c, float r,
                                                                std::array<Figure, 2>& out) {
    constexpr float kTurn = 2 * std::numbers::pi_v<float>;
    auto corner = [&](float angle, float radius) {
        return Vec2{c.x + std::cos(angle) * radius, c.y + std::sin(angle) * radius};
    };
    switch (p.look) {
        case ParticleBurst::Look::puff:
            for (std::size_t i = 0; i < 6; ++i)
                out[0].corners[i] = corner(p.spin + kTurn * float(i) / 6, r);
            out[0].count = 6;
            return {out.data(), 1};
        case ParticleBurst::Look::spark:
            // Two thin crossed blades make the four points of a glint.
            for (std::size_t blade = 0; blade < 2; ++blade) {
                const float a = p.spin + float(blade) * kTurn / 4;
                // Long and short corners alternate round the centre, which keeps the outline
                // convex.
                out[blade].corners = {corner(a, r), corner(a + kTurn / 4, r * 0.22f),
                                      corner(a + kTurn / 2, r), corner(a - kTurn / 4, r * 0.22f)};
                out[blade].count = 4;
            }
            return {out.data(), 2};
        case ParticleBurst::Look::scrap: {
            // A flat scrap tumbling: it narrows and widens as it turns edge-on and back.
            const float w = r * std::max(0.15f, std::fabs(std::cos(p.spin * 1.7f)));
            const Vec2 ax = Vec2{std::cos(p.spin), std::sin(p.spin)} * w;
            // Dividing by w cancels the length of ax, so this half side stays 0.6 r while the
            // other narrows: with r = 10, w runs from 1.5 to 10 and this stays 6. The floor avoids
            // dividing by zero when r is 0.
            const Vec2 ay = Vec2{-ax.y, ax.x} * (r * 0.6f / std::max(w, 1e-3f));
            out[0].corners = {c + ax + ay, c - ax + ay, c - ax - ay, c + ax - ay};
            out[0].count = 4;
            return {out.data(), 1};
        }
    }
    return {};
}

}  // namespace ts
