#include "engine/kit/RideEffects.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/kit/Bicycle.h"
#include "engine/scene/CameraShake.h"
#include "engine/scene/Particles.h"

namespace ts {
namespace {
// Strength of the view's shake at a crash.
constexpr float kCrashShake = 0.85f;
// Below this speed (m/s) a skidding tyre stands nearly still and raises nothing.
constexpr float kSkidSpeed = 0.8f;
// Share of the bicycle's speed skid and landing dust is dragged along with, and crash debris
// thrown on with.
constexpr float kDustCarry = 0.25f;
constexpr float kDebrisCarry = 0.5f;

Vec3 travel(const Bicycle& b, float share) {
    return b.transform().rotation().rotate({0, 0, b.speed * share});
}

float strengthBetween(float v, float from, float to) {
    return std::clamp((v - from) / (to - from), 0.f, 1.f);
}

}  // namespace

float RideEffects::landingShake(float speed) {
    if (!std::isfinite(speed) || speed < kShakeLanding) return 0;
    // Even the softest shaking landing is felt; the hardest shake fully.
    return 0.3f + 0.7f * strengthBetween(speed, kShakeLanding, kFullShakeLanding);
}

void RideEffects::celebrate(Engine& engine, Vec3 at) {
    // Where the rider is a moment later, with room above him for the shower to fall through.
    constexpr float kAheadSeconds = 1.2f, kLeastAhead = 3, kMostAhead = 12;
    constexpr float kShowerHeight = 3.2f;
    Particles& particles = Particles::of(engine);
    particles.emit(ParticleBurst::confetti(), at);
    const SceneObject* o = engine.find(Bicycle::kBodyName);
    const Bicycle* b = o ? o->get<Bicycle>() : nullptr;
    if (!b) return;
    const Transform& t = b->transform();
    const float ahead = std::clamp(std::abs(b->speed) * kAheadSeconds, kLeastAhead, kMostAhead) *
                        (b->speed < 0 ? -1.f : 1.f);
    Vec3 forward = t.rotation().rotate({0, 0, 1});
    forward.y = 0;
    // Thrown out sideways rather than up, so that it falls across the way.
    ParticleBurst shower = ParticleBurst::confetti();
    shower.count = 70;
    shower.velocity = {0, 0.5f, 0};
    shower.speed = 2.4f;
    shower.upShare = 0;
    shower.scatter = 1.6f;
    particles.emit(shower, t.position() + forward.normalized() * ahead + Vec3{0, kShowerHeight, 0});
}

void RideEffects::onStart() {
    if (!bicycle)
        if (SceneObject* o = engine().find(Bicycle::kBodyName)) bicycle = o->get<Bicycle>();
    Bicycle* b = bicycle.get();
    if (!b) return;
    b->onLanding.addListener(*this, [this] { landed(); });
    b->onCrash.addListener(*this, [this] { crashed(); });
}

Vec3 RideEffects::contact(const Bicycle& bike, bool front) const {
    const Transform& t = bike.transform();
    const Vec3 up = t.rotation().rotate({0, 1, 0});
    if (const SceneObject* w = (front ? bike.frontWheel : bike.rearWheel).get())
        return w->transform().position() - up * bike.tuning.wheelRadius;
    const Vec3 ahead = t.rotation().rotate({0, 0, 1});
    return t.position() + ahead * (bike.tuning.wheelBase / (front ? 2.f : -2.f));
}

void RideEffects::landed() {
    const Bicycle* b = bicycle.get();
    if (!b) return;
    const float v = b->landingSpeed;
    CameraShake::of(engine()).kick(landingShake(v));
    if (!std::isfinite(v) || v < kDustLanding) return;
    const ParticleBurst dust =
        ParticleBurst::landingDust(strengthBetween(v, kDustLanding, kFullDustLanding));
    Particles& particles = Particles::of(engine());
    bool any = false;
    for (const bool front : {false, true})
        if (b->wheelDown(front)) {
            particles.emit(dust, contact(*b, front), travel(*b, kDustCarry));
            any = true;
        }
    if (!any) particles.emit(dust, b->transform().position(), travel(*b, kDustCarry));
}

void RideEffects::crashed() {
    const Bicycle* b = bicycle.get();
    if (!b) return;
    const Transform& t = b->transform();
    const Vec3 at = t.position() + t.rotation().rotate({0, 0.5f, 0});
    Particles& particles = Particles::of(engine());
    particles.emit(ParticleBurst::crashDebris(), at, travel(*b, kDebrisCarry));
    particles.emit(ParticleBurst::landingDust(1), t.position(), travel(*b, kDustCarry));
    CameraShake::of(engine()).kick(kCrashShake);
}

void RideEffects::onFrame() {
    const Bicycle* b = bicycle.get();
    if (!b || b->crashed) return;
    const float dt = static_cast<float>(engine().clock().delta());
    for (const bool front : {false, true}) {
        const std::size_t i = front ? 1 : 0;
        if (!b->skidding(front) || !b->wheelDown(front) || std::abs(b->speed) < kSkidSpeed) {
            skidding_[i] = false;
            continue;
        }
        // The first puff comes with the skid itself, the next ones at a steady rate.
        if (!skidding_[i]) {
            skidding_[i] = true;
            skidClock_[i] = 1;
        } else {
            skidClock_[i] += dt * kSkidPuffs;
        }
        for (; skidClock_[i] >= 1; skidClock_[i] -= 1)
            Particles::of(engine()).emit(ParticleBurst::skidDust(), contact(*b, front),
                                         travel(*b, kDustCarry));
    }
}

}  // namespace ts

namespace {
const ts::Registration<ts::RideEffects> rideEffectsRegistration{
    "RideEffects",
    [](ts::TypeBuilder<ts::RideEffects>& t) { t.field("bicycle", &ts::RideEffects::bicycle); }};
}  // namespace
