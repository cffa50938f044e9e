#pragma once
// What one emission of particles looks like: how many, which look and colours, how they fly out
// and how long they live. The named bursts are the ride's own (a coin's sparkle, landing and skid
// dust, a crash, the finish's confetti); code may build others field by field.
#include <array>
#include <cstdint>

#include "engine/core/Color.h"
#include "engine/core/Vec3.h"

namespace ts {

struct ParticleBurst {
    /// How a particle is drawn: a four-pointed glint, a soft round cloud, or a spinning scrap.
    enum class Look : std::uint8_t { spark, puff, scrap };

    Look look = Look::puff;
    /// Particles emitted at once.
    int count = 8;
    /// Colours each particle picks one of; the first `colorCount` are used (at least one).
    std::array<Color, 4> colors{};
    int colorCount = 1;
    /// Velocity every particle starts with (m/s, world), plus up to `speed` m/s in a random
    /// direction, of which `upShare` is turned upwards (1: the upper half of the sphere only).
    Vec3 velocity;
    float speed = 1;
    float upShare = 0.5f;
    /// Metres of random scatter around the emission point.
    float scatter = 0.1f;
    /// Seconds a particle lives, each between `life` and `life` + `lifeSpread`.
    float life = 0.6f;
    float lifeSpread = 0.2f;
    /// Size in metres at birth and at death (it grows or shrinks in between).
    float startSize = 0.1f;
    float endSize = 0.1f;
    /// Metres per second squared downwards (negative: it rises, as warm dust does).
    float gravity = 0;
    /// Share of its speed a particle loses per second (air drag), 0..
    float drag = 0;

    /// A coin taken: gold and white glints flying out and falling back.
    static ParticleBurst coinSparkle();
    /// A time pick-up taken: the same glints in the pick-up's green.
    static ParticleBurst bonusSparkle();
    /// Dust kicked up where a wheel lands; `force` 0 (a soft landing) .. 1 (a very hard one).
    static ParticleBurst landingDust(float force);
    /// The small puff a skidding tyre leaves behind.
    static ParticleBurst skidDust();
    /// A crash: dirt and grass thrown out of the ground.
    static ParticleBurst crashDebris();
    /// The finish: paper scraps in bright colours, floating down slowly.
    static ParticleBurst confetti();
};

}  // namespace ts
