#include "engine/scene/ParticleEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/TypeBuilder.h"

namespace ts {

void ParticleEffect::play() {
    if (!isActiveAndEnabled()) return;
    playing_ = true;
    elapsed_ = 0;
    startFrame_ = engine().clock().frameCount();
}

void ParticleEffect::stop() {
    playing_ = false;
    elapsed_ = 0;
}

void ParticleEffect::onActivate() {
    if (playOnCreation) play();
}

void ParticleEffect::onDeactivate() {
    stop();
}

void ParticleEffect::onFrame() {
    // The frame that started it has already begun; counting its delta would cut the run short.
    if (!playing_ || engine().clock().frameCount() == startFrame_) return;
    elapsed_ += engine().clock().delta();
    if (elapsed_ + kTimeEpsilon < duration) return;
    if (loop && duration > 0) {
        const double runs = std::floor((elapsed_ + kTimeEpsilon) / duration);
        elapsed_ = std::max(0.0, elapsed_ - duration * runs);
    } else {
        stop();
    }
}

}  // namespace ts

namespace {
const ts::Registration<ts::ParticleEffect> particleEffectRegistration{
    "ParticleEffect", [](ts::TypeBuilder<ts::ParticleEffect>& t) {
        t.field("duration", &ts::ParticleEffect::duration)
            .field("loop", &ts::ParticleEffect::loop)
            .field("playOnCreation", &ts::ParticleEffect::playOnCreation)
            .op("Play", &ts::ParticleEffect::play)
            .op("Stop", &ts::ParticleEffect::stop);
    }};
}  // namespace
