#pragma once
// The particles of one engine run: sparkles, dust, debris and confetti that the 3D view draws
// over the world. They are looks only: nothing in the game reads them, they touch no physics and
// they draw their chances from a generator of their own, so a ride goes exactly the same with
// or without them. One per run, reached with Particles::of(engine); they age with the scaled
// time at the start of each frame (standing still while the game is paused) and are cleared
// whenever a scene takes over.
//
// The pool has a fixed size and never allocates after it is made: when it is full, a new
// particle takes the place of the one emitted longest ago.
//
// A particle may belong to a source (a played ParticleEffect), which can end its own particles
// without touching the rest; each keeps the point it was emitted at, so that a source drawn on a
// canvas can place the particles' flight about its own rectangle.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/core/Color.h"
#include "engine/core/Vec3.h"
#include "engine/scene/ParticleBurst.h"

namespace ts {

class Engine;

class Particles {
  public:
    /// Particles alive at most at one time.
    static constexpr std::size_t kCapacity = 512;

    struct Particle {
        Vec3 position;
        /// m/s, world.
        Vec3 velocity;
        Color color;
        /// Seconds lived, and seconds it lives in all.
        float age = 0;
        float life = 0;
        float startSize = 0, endSize = 0;
        float gravity = 0, drag = 0;
        /// Turn of a spark or scrap about the line of sight, radians, and its rate (rad/s).
        float spin = 0, spinRate = 0;
        ParticleBurst::Look look = ParticleBurst::Look::puff;
        bool alive = false;
        /// Where it was emitted, and the source that emitted it (0: none).
        Vec3 origin;
        std::uint32_t source = 0;

        /// Share of its life gone, 0..1.
        float share() const { return life > 0 ? age / life : 1.f; }
        /// Size in metres now.
        float size() const { return startSize + (endSize - startSize) * share(); }
    };

    /// A pool stepped by hand (tests).
    Particles() = default;
    /// The pool of `engine`'s run, stepped by its frames and cleared at its scene loads.
    explicit Particles(Engine& engine);
    /// The pool of `engine`'s run, made on first use.
    static Particles& of(Engine& engine);

    /// Emits `burst` around `at` (world), every particle also carried along at `carry` m/s (the
    /// speed of what set them off, so they fly with it), on behalf of `source` (an id from
    /// newSource(), or 0); ignored while switched off or for a point that is not a number.
    void emit(const ParticleBurst& burst, Vec3 at, Vec3 carry = {}, std::uint32_t source = 0);
    /// Ages and moves every particle by `dt` scaled seconds; the ones past their life die.
    void step(float dt);
    /// Ends every particle at once.
    void clear();
    /// Ends the particles of one source (not 0) at once.
    void clear(std::uint32_t source);
    /// An id no other source of this pool has; never 0.
    std::uint32_t newSource();
    /// Switched off, it emits nothing and clears what is flying.
    void setEnabled(bool on);
    bool enabled() const { return enabled_; }

    /// Every slot of the pool, dead ones included (`alive` tells them apart).
    std::span<const Particle> slots() const { return pool_; }
    /// Particles alive now.
    std::size_t alive() const { return alive_; }
    /// Particles emitted since the pool was made.
    std::uint64_t emitted() const { return emitted_; }

  private:
    float random01();

    std::array<Particle, kCapacity> pool_{};
    std::size_t next_ = 0;
    std::size_t alive_ = 0;
    std::uint64_t emitted_ = 0;
    std::uint32_t lastSource_ = 0;
    // The pool's own generator (xorshift): drawing from the game's would change what it does.
    std::uint32_t seed_ = 0x9e3779b9u;
    bool enabled_ = true;
};

}  // namespace ts
