#include "engine/scene/CameraShake.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Engine.h"

namespace ts {

CameraShake::CameraShake(Engine& engine) {
    engine.addServiceStep(Engine::ServiceStage::Looks,
                          [this](const Clock& clock) { step(static_cast<float>(clock.delta())); });
    engine.onSceneLoaded([this] { clear(); });
}

CameraShake& CameraShake::of(Engine& engine) {
    return engine.state<CameraShake>();
}

void CameraShake::kick(float strength) {
    if (!std::isfinite(strength)) return;
    const float s = std::clamp(strength, 0.f, 1.f);
    if (s <= strength_) return;
    strength_ = s;
    time_ = 0;
}

void CameraShake::step(float dt) {
    if (strength_ <= 0 || !(dt > 0) || !std::isfinite(dt)) return;
    time_ += dt;
    strength_ = std::max(0.f, strength_ - dt / kSeconds);
}

void CameraShake::clear() {
    strength_ = 0;
    time_ = 0;
}

Vec3 CameraShake::offset() const {
    if (strength_ <= 0) return {};
    // Squared, so the shake eases out instead of stopping dead; waves of unrelated frequencies
    // (Hz) on each axis, so it reads as a jolt and not as a swing.
    // Each axis swings at most 1; together they stay within kMostOffset.
    const float amplitude = kMostOffset * strength_ * strength_ * std::numbers::sqrt2_v<float> / 2;
    constexpr float kTurn = 2 * std::numbers::pi_v<float>;
    const float t = time_ * kTurn;
    return Vec3{std::sin(t * 13.f + 0.4f) * 0.6f + std::sin(t * 29.f + 1.9f) * 0.4f,
                std::sin(t * 17.f + 2.7f) * 0.7f + std::sin(t * 23.f + 0.8f) * 0.3f, 0} *
           amplitude;
}

}  // namespace ts
