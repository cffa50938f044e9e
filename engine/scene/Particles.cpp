/*
 * Keeps a fixed ring of particle slots that emit() fills, step() ages and moves, and the two
 * clear() overloads empty. The constructor ties step() to the engine's Looks stage and clear() to
 * its scene loads. Every change of a slot's alive flag goes with a change of alive_, which lets
 * step() return at once when nothing flies.
 */
#include "engine/scene/Particles.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Engine.h"

namespace ts {
namespace {

bool finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

float finiteOr(float v, float fallback) {
    return std::isfinite(v) ? v : fallback;
}

}  // namespace

Particles::Particles(Engine& engine) {
    engine.addServiceStep(Engine::ServiceStage::Looks,
                          [this](const Clock& clock) { step(static_cast<float>(clock.delta())); });
    // Dust of the last ride does not fly on over the menu.
    engine.onSceneLoaded([this] { clear(); });
}

Particles& Particles::of(Engine& engine) {
    return engine.state<Particles>();
}

// The top 24 bits over 2^24 fit a float exactly, so the result lies in [0, 1) and never rounds up
// to 1. Xorshift never leads from a non-zero seed to 0, where it would stick.
float Particles::random01() {
    seed_ ^= seed_ << 13;
    seed_ ^= seed_ >> 17;
    seed_ ^= seed_ << 5;
    return static_cast<float>(seed_ >> 8) * (1.f / 16777216.f);
}

void Particles::emit(const ParticleBurst& burst, Vec3 at, Vec3 carry, std::uint32_t source) {
    if (!enabled_ || !finite(at)) return;
    // A burst larger than the pool would overwrite its own first particles.
    const int count = std::clamp(burst.count, 0, static_cast<int>(kCapacity));
    const int colors = std::clamp(burst.colorCount, 1, static_cast<int>(burst.colors.size()));
    const Vec3 velocity =
        (finite(burst.velocity) ? burst.velocity : Vec3{}) + (finite(carry) ? carry : Vec3{});
    const float speed = std::max(0.f, finiteOr(burst.speed, 0));
    const float scatter = std::max(0.f, finiteOr(burst.scatter, 0));
    const float up = std::clamp(finiteOr(burst.upShare, 0), 0.f, 1.f);
    const float life = std::max(0.01f, finiteOr(burst.life, 0.01f));
    const float lifeSpread = std::max(0.f, finiteOr(burst.lifeSpread, 0));
    constexpr float kTurn = 2 * std::numbers::pi_v<float>;
    for (int i = 0; i < count; ++i) {
        Particle& p = pool_[next_];
        next_ = (next_ + 1) % kCapacity;
        // A slot that is still alive is taken over and already counted, so only a dead one raises
        // alive_.
        if (!p.alive) ++alive_;
        // A direction evenly over the sphere, its lower half folded up by `up`.
        const float z = 2 * random01() - 1;
        const float a = kTurn * random01();
        const float r = std::sqrt(std::max(0.f, 1 - z * z));
        Vec3 dir{r * std::cos(a), z, r * std::sin(a)};
        if (dir.y < 0 && random01() < up) dir.y = -dir.y;
        const Vec3 offset{random01() - 0.5f, random01() - 0.5f, random01() - 0.5f};
        // Each axis of offset runs from -0.5 to 0.5, so a scatter of 0.2 puts particles up to 0.2
        // m from `at` along each axis.
        p.position = at + offset * (2 * scatter);
        p.velocity = velocity + dir * (speed * (0.35f + 0.65f * random01()));
        // With 3 colours a draw of 0.7 gives 2.1, hence index 2.
        p.color = burst.colors[static_cast<std::size_t>(
            std::min(colors - 1, static_cast<int>(random01() * static_cast<float>(colors))))];
        p.age = 0;
        p.life = life + lifeSpread * random01();
        p.startSize = std::max(0.f, finiteOr(burst.startSize, 0));
        p.endSize = std::max(0.f, finiteOr(burst.endSize, 0));
        p.gravity = finiteOr(burst.gravity, 0);
        p.drag = std::max(0.f, finiteOr(burst.drag, 0));
        p.spin = kTurn * random01();
        p.spinRate = (random01() - 0.5f) * 16;
        p.look = burst.look;
        p.alive = true;
        p.origin = at;
        p.source = source;
        ++emitted_;
    }
}

void Particles::step(float dt) {
    // Written as !(dt > 0) so that a NaN is refused too.
    if (alive_ == 0 || !(dt > 0) || !std::isfinite(dt)) return;
    for (Particle& p : pool_) {
        if (!p.alive) continue;
        p.age += dt;
        if (p.age >= p.life) {
            p.alive = false;
            --alive_;
            continue;
        }
        p.velocity.y -= p.gravity * dt;
        // The floor at 0 stops a long frame from turning the flight round: drag 4 over 0.5 s would
        // give a factor of -1.
        p.velocity = p.velocity * std::max(0.f, 1 - p.drag * dt);
        p.position += p.velocity * dt;
        p.spin += p.spinRate * dt;
    }
}

void Particles::clear() {
    for (Particle& p : pool_) p.alive = false;
    alive_ = 0;
}

void Particles::clear(std::uint32_t source) {
    // 0 is shared by all particles without a source, so it names none to end.
    if (source == 0) return;
    for (Particle& p : pool_)
        if (p.alive && p.source == source) {
            p.alive = false;
            --alive_;
        }
}

std::uint32_t Particles::newSource() {
    // Wrapping past 0 would take billions of effects in one run; 0 stays "nobody" all the same.
    if (++lastSource_ == 0) ++lastSource_;
    return lastSource_;
}

void Particles::setEnabled(bool on) {
    enabled_ = on;
    if (!on) clear();
}

}  // namespace ts
