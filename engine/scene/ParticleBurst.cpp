#include "engine/scene/ParticleBurst.h"

#include <algorithm>
#include <cmath>

namespace ts {
namespace {

ParticleBurst sparkle(Color main, Color light) {
    ParticleBurst b;
    b.look = ParticleBurst::Look::spark;
    b.count = 16;
    b.colors = {main, light, Color{1, 1, 1, 1}, main};
    b.colorCount = 4;
    b.velocity = {0, 1.2f, 0};
    b.speed = 2.6f;
    b.upShare = 0.3f;
    b.scatter = 0.25f;
    b.life = 0.45f;
    b.lifeSpread = 0.3f;
    b.startSize = 0.2f;
    b.endSize = 0.02f;
    b.gravity = 3;
    b.drag = 1.5f;
    return b;
}

// Dry earth and the paler dust over it.
constexpr Color kDust{0.72f, 0.64f, 0.52f, 0.55f};
constexpr Color kPaleDust{0.82f, 0.77f, 0.68f, 0.45f};

}  // namespace

ParticleBurst ParticleBurst::coinSparkle() {
    return sparkle({1, 0.8f, 0.2f, 1}, {1, 0.93f, 0.55f, 1});
}

ParticleBurst ParticleBurst::bonusSparkle() {
    return sparkle({0.24f, 0.86f, 0.59f, 1}, {0.7f, 1, 0.85f, 1});
}

ParticleBurst ParticleBurst::landingDust(float force) {
    const float f = std::isfinite(force) ? std::clamp(force, 0.f, 1.f) : 0.f;
    ParticleBurst b;
    b.look = Look::puff;
    b.count = 3 + static_cast<int>(std::lround(f * 11));
    b.colors = {kDust, kPaleDust, kDust, kPaleDust};
    b.colorCount = 2;
    b.velocity = {0, 0.3f + 0.5f * f, 0};
    b.speed = 0.8f + 2.2f * f;
    b.upShare = 0.15f;
    b.scatter = 0.15f;
    b.life = 0.5f + 0.4f * f;
    b.lifeSpread = 0.3f;
    b.startSize = 0.12f + 0.08f * f;
    b.endSize = 0.4f + 0.5f * f;
    b.gravity = -0.3f;
    b.drag = 3;
    return b;
}

ParticleBurst ParticleBurst::skidDust() {
    ParticleBurst b;
    b.look = Look::puff;
    b.count = 1;
    b.colors = {kPaleDust, kDust, kPaleDust, kDust};
    b.colorCount = 2;
    b.velocity = {0, 0.35f, 0};
    b.speed = 0.35f;
    b.upShare = 0.2f;
    b.scatter = 0.06f;
    b.life = 0.45f;
    b.lifeSpread = 0.25f;
    b.startSize = 0.1f;
    b.endSize = 0.38f;
    b.gravity = -0.2f;
    b.drag = 2.5f;
    return b;
}

ParticleBurst ParticleBurst::crashDebris() {
    ParticleBurst b;
    b.look = Look::scrap;
    b.count = 22;
    b.colors = {Color{0.45f, 0.33f, 0.2f, 1}, Color{0.3f, 0.22f, 0.14f, 1},
                Color{0.36f, 0.55f, 0.25f, 1}, Color{0.6f, 0.5f, 0.36f, 1}};
    b.colorCount = 4;
    b.velocity = {0, 2.2f, 0};
    b.speed = 3.4f;
    b.upShare = 0.6f;
    b.scatter = 0.3f;
    b.life = 0.7f;
    b.lifeSpread = 0.4f;
    b.startSize = 0.11f;
    b.endSize = 0.07f;
    b.gravity = 9.8f;
    b.drag = 0.6f;
    return b;
}

ParticleBurst ParticleBurst::confetti() {
    ParticleBurst b;
    b.look = Look::scrap;
    b.count = 90;
    b.colors = {Color{0.96f, 0.26f, 0.3f, 1}, Color{0.98f, 0.8f, 0.2f, 1},
                Color{0.2f, 0.62f, 0.96f, 1}, Color{0.35f, 0.85f, 0.45f, 1}};
    b.colorCount = 4;
    b.velocity = {0, 3.2f, 0};
    b.speed = 3.6f;
    b.upShare = 0.5f;
    b.scatter = 1.2f;
    b.life = 2.2f;
    b.lifeSpread = 0.8f;
    b.startSize = 0.16f;
    b.endSize = 0.14f;
    b.gravity = 2.6f;
    b.drag = 1.4f;
    return b;
}

}  // namespace ts
