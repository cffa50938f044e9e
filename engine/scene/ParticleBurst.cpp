/*
 * Fills in ready-made particle settings and returns them by value, so a caller may adjust its copy
 * without affecting later bursts. Nothing is emitted here. The initialisers must follow the order
 * in which the struct declares its fields, and `colorCount` has to match the number of colours
 * listed, since unlisted slots hold a default Color.
 */
#include "engine/scene/ParticleBurst.h"

#include <algorithm>
#include <cmath>

namespace ts {
namespace {

using Look = ParticleBurst::Look;

// `main` fills two of the four slots, so an even pick gives it to about half of the glints. Lives
// run from 0.45 to 0.75 seconds.
ParticleBurst sparkle(Color main, Color light) {
    return {.look = Look::spark,
            .count = 16,
            .colors = {main, light, Color{1, 1, 1, 1}, main},
            .colorCount = 4,
            .velocity = {0, 1.2f, 0},
            .speed = 2.6f,
            .upShare = 0.3f,
            .scatter = 0.25f,
            .life = 0.45f,
            .lifeSpread = 0.3f,
            .startSize = 0.2f,
            .endSize = 0.02f,
            .gravity = 3,
            .drag = 1.5f};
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
    // The finite test comes first because clamp would let NaN through to lround(). Infinity also
    // becomes 0, not 1. A force of 0.6 gives 3 + lround(6.6) = 10 puffs at up to 2.12 m/s; the
    // count runs from 3 to 14.
    const float f = std::isfinite(force) ? std::clamp(force, 0.f, 1.f) : 0.f;
    // Rising a little, as warm dust does.
    return {.look = Look::puff,
            .count = 3 + static_cast<int>(std::lround(f * 11)),
            .colors = {kDust, kPaleDust},
            .colorCount = 2,
            .velocity = {0, 0.3f + 0.5f * f, 0},
            .speed = 0.8f + 2.2f * f,
            .upShare = 0.15f,
            .scatter = 0.15f,
            .life = 0.5f + 0.4f * f,
            .lifeSpread = 0.3f,
            .startSize = 0.12f + 0.08f * f,
            .endSize = 0.4f + 0.5f * f,
            .gravity = -0.3f,
            .drag = 3};
}

// Each emission is a single puff, so the density of a trail depends on how often the caller emits.
// The puff grows from 0.1 to 0.38 metres while it rises.
ParticleBurst ParticleBurst::skidDust() {
    return {.look = Look::puff,
            .count = 1,
            .colors = {kPaleDust, kDust},
            .colorCount = 2,
            .velocity = {0, 0.35f, 0},
            .speed = 0.35f,
            .upShare = 0.2f,
            .scatter = 0.06f,
            .life = 0.45f,
            .lifeSpread = 0.25f,
            .startSize = 0.1f,
            .endSize = 0.38f,
            .gravity = -0.2f,
            .drag = 2.5f};
}

// Strong gravity and little drag bring the scraps back down within their lives: leaving drag and
// the random part aside, 2.2 m/s upwards is spent after 2.2 / 9.8 = 0.22 seconds, and the shortest
// life is 0.7.
ParticleBurst ParticleBurst::crashDebris() {
    return {.look = Look::scrap,
            .count = 22,
            .colors = {Color{0.45f, 0.33f, 0.2f, 1}, Color{0.3f, 0.22f, 0.14f, 1},
                       Color{0.36f, 0.55f, 0.25f, 1}, Color{0.6f, 0.5f, 0.36f, 1}},
            .colorCount = 4,
            .velocity = {0, 2.2f, 0},
            .speed = 3.4f,
            .upShare = 0.6f,
            .scatter = 0.3f,
            .life = 0.7f,
            .lifeSpread = 0.4f,
            .startSize = 0.11f,
            .endSize = 0.07f,
            .gravity = 9.8f,
            .drag = 0.6f};
}

// With drag as a share of speed lost per second, the fall levels off near gravity / drag = 2.6 /
// 1.4, about 1.9 m/s. Changing either value changes how long the paper seems to float.
ParticleBurst ParticleBurst::confetti() {
    // Paper: light, so the air holds it up and it floats down slowly.
    return {.look = Look::scrap,
            .count = 90,
            .colors = {Color{0.96f, 0.26f, 0.3f, 1}, Color{0.98f, 0.8f, 0.2f, 1},
                       Color{0.2f, 0.62f, 0.96f, 1}, Color{0.35f, 0.85f, 0.45f, 1}},
            .colorCount = 4,
            .velocity = {0, 3.2f, 0},
            .speed = 3.6f,
            .upShare = 0.5f,
            .scatter = 1.2f,
            .life = 2.2f,
            .lifeSpread = 0.8f,
            .startSize = 0.16f,
            .endSize = 0.14f,
            .gravity = 2.6f,
            .drag = 1.4f};
}

}  // namespace ts
