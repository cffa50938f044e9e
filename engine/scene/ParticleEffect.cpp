#include "engine/scene/ParticleEffect.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Color.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeBuilder.h"
#include "engine/scene/Palette.h"
#include "engine/scene/ParticleBurst.h"
#include "engine/scene/Particles.h"

namespace ts {
namespace {

ParticleBurst effectBurst(ParticleEffect::Burst kind) {
    switch (kind) {
        case ParticleEffect::Burst::sparkle:
            return ParticleBurst::coinSparkle();
        case ParticleEffect::Burst::confetti:
            return ParticleBurst::confetti();
        case ParticleEffect::Burst::dust:
            return ParticleBurst::landingDust(0.6f);
        case ParticleEffect::Burst::debris:
            return ParticleBurst::crashDebris();
    }
    return ParticleBurst::coinSparkle();
}

// The burst's colours in shades of `tint`, each keeping its own opacity: glints keep a white
// one among them, so they still flash.
void effectTint(ParticleBurst& b, Color tint) {
    const bool glints = b.look == ParticleBurst::Look::spark;
    const std::array<Color, 4> shades = {tint, lightened(tint, 0.45f),
                                         glints ? Color{1, 1, 1, 1} : shade(tint, 0.8f), tint};
    static_assert(std::tuple_size_v<decltype(shades)> == std::tuple_size_v<decltype(b.colors)>,
                  "one shade for each of a burst's colours");
    for (std::size_t i = 0; i < b.colors.size(); ++i) {
        const float alpha = b.colors[i].a;
        b.colors[i] = shades[i];
        b.colors[i].a = alpha * tint.a;
    }
    b.colorCount = static_cast<int>(b.colors.size());
}

void effectScale(ParticleBurst& b, float s) {
    b.velocity = b.velocity * s;
    b.speed *= s;
    b.scatter *= s;
    b.startSize *= s;
    b.endSize *= s;
    b.gravity *= s;
}

}  // namespace

void ParticleEffect::play() {
    if (!isActiveAndEnabled()) return;
    playing_ = true;
    elapsed_ = 0;
    startFrame_ = engine().clock().frameCount();
    wavesSent_ = 0;
}

void ParticleEffect::stop() {
    playing_ = false;
    elapsed_ = 0;
    if (source_ != 0)
        if (Particles* particles = engine().findState<Particles>()) particles->clear(source_);
}

void ParticleEffect::onActivate() {
    if (playOnCreation) play();
}

void ParticleEffect::onDeactivate() {
    stop();
}

void ParticleEffect::onFrame() {
    if (!playing_) return;
    // The frame that started it has already begun; counting its delta would cut the run short.
    if (engine().clock().frameCount() != startFrame_) {
        elapsed_ += engine().clock().delta();
        if (elapsed_ + kTimeEpsilon >= duration) {
            if (loop && duration > 0) {
                const double runs = std::floor((elapsed_ + kTimeEpsilon) / duration);
                elapsed_ = std::max(0.0, elapsed_ - duration * runs);
                wavesSent_ = 0;
            } else {
                stop();
                return;
            }
        }
    }
    // Sent from here rather than from play(): a scene's effects start playing while it loads,
    // and the load clears the particles of the scene before it.
    sendWaves();
}

void ParticleEffect::sendWaves() {
    const int total = std::clamp(waves, 1, kMostWaves);
    const double span = std::isfinite(duration) ? std::max(0.0, double(duration)) : 0.0;
    while (wavesSent_ < total) {
        const double at = span * wavesSent_ / total;
        if (elapsed_ + kTimeEpsilon < at) break;
        ++wavesSent_;
        // A run that is over before its wave could show sends none.
        if (!loop && span - at <= 0) continue;
        Particles& particles = Particles::of(engine());
        if (source_ == 0) source_ = particles.newSource();
        particles.emit(wave(span - at), transform().position(), {}, source_);
    }
}

ParticleBurst ParticleEffect::wave(double left) {
    ParticleBurst b = effectBurst(burst);
    if (count > 0) b.count = std::min(count, static_cast<int>(Particles::kCapacity));
    if (!tint.empty()) {
        if (const auto c = Palette::of(engine()).color(tint)) {
            effectTint(b, *c);
        } else if (!toldBadTint_) {
            toldBadTint_ = true;
            engine().log().error(fmt::format(
                "ParticleEffect on {}: tint \"{}\" is neither a colour of the theme's palette nor "
                "#rrggbb; it keeps its burst's own colours",
                object().path(), tint));
        }
    }
    effectScale(b, std::isfinite(scale) ? std::max(0.f, scale) : 1.f);
    // Without a loop the effect ends with its run, and so do its particles, fading as they
    // would: the ones sent late live shorter lives.
    const float lives = b.life + b.lifeSpread;
    if (!loop && lives > left) {
        const float k = static_cast<float>(left) / lives;
        b.life *= k;
        b.lifeSpread *= k;
    }
    return b;
}

}  // namespace ts

namespace {
const ts::Registration<ts::ParticleEffect> particleEffectRegistration{
    "ParticleEffect", [](ts::TypeBuilder<ts::ParticleEffect>& t) {
        t.field("duration", &ts::ParticleEffect::duration)
            .field("loop", &ts::ParticleEffect::loop)
            .field("playOnCreation", &ts::ParticleEffect::playOnCreation)
            .field("burst", &ts::ParticleEffect::burst)
            .field("tint", &ts::ParticleEffect::tint)
            .field("count", &ts::ParticleEffect::count)
            .field("waves", &ts::ParticleEffect::waves)
            .field("scale", &ts::ParticleEffect::scale)
            .op("Play", &ts::ParticleEffect::play)
            .op("Stop", &ts::ParticleEffect::stop);
    }};
}  // namespace
