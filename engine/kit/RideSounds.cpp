#include "engine/kit/RideSounds.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/kit/Bicycle.h"
#include "engine/kit/ControlHub.h"

namespace ts {
namespace {
// Falling speeds (m/s) of a landing too soft to hear, and of one at full volume.
constexpr float kSoftLanding = 1.5f;
constexpr float kHardLanding = 9;
// Speed (m/s) at which the loops reach their full volume, and below which the freewheel is still.
constexpr float kLoudSpeed = 10;
constexpr float kRolling = 0.8f;
}  // namespace

float RideSounds::landingVolume(float speed) {
    if (!std::isfinite(speed) || speed < kSoftLanding) return 0;
    return std::clamp(speed / kHardLanding, 0.2f, 1.f);
}

void RideSounds::onStart() {
    if (!bicycle)
        if (SceneObject* o = engine().find(Bicycle::kBodyName)) bicycle = o->get<Bicycle>();
    Bicycle* b = bicycle.get();
    if (!b) return;
    b->onCrash.addListener(*this, [this] { play(crash); });
    b->onSkid.addListener(*this, [this] { play(skid, 0.6f); });
    b->onStunt.addListener(*this, [this] { play(stunt); });
    b->onLanding.addListener(*this, [this] {
        if (const Bicycle* bike = bicycle.get())
            if (const float v = landingVolume(bike->landingSpeed); v > 0) play(landing, v);
    });
    pedal_ = loop("Pedalling", pedalling);
    roll_ = loop("Freewheel", freewheel);
}

AudioSource* RideSounds::loop(const char* name, const ClipRef& clip) {
    if (clip.empty()) return nullptr;
    SceneObject& o = engine().createObject(name, &object());
    auto& s = o.add<AudioSource>();
    s.clip = clip;
    s.loop = true;
    s.volume = 0;
    s.play();
    return &s;
}

void RideSounds::onFrame() {
    const Bicycle* b = bicycle.get();
    if (!b) return;
    const ControlHub* hub = b->controls.get();
    const bool down = b->wheelDown(false) || b->wheelDown(true);
    const bool pushing =
        hub && hub->isActiveAndEnabled() && hub->verticalInput() > 0 && !b->crashed;
    const float pace = std::clamp(std::abs(b->speed) / kLoudSpeed, 0.f, 1.f);
    const float v = std::clamp(std::isfinite(loopVolume) ? loopVolume : 0.f, 0.f, 1.f);
    if (AudioSource* p = pedal_.get()) p->volume = pushing ? v * (0.4f + 0.6f * pace) : 0;
    if (AudioSource* r = roll_.get())
        r->volume = !pushing && down && std::abs(b->speed) > kRolling ? v * pace : 0;
}

void RideSounds::play(const ClipRef& clip, float volume) {
    if (const Bicycle* b = bicycle.get())
        Audio::of(engine()).playClipAt(clip, b->transform().position(), volume);
}

}  // namespace ts

namespace {
const ts::Registration<ts::RideSounds> rideSoundsRegistration{
    "RideSounds", [](ts::TypeBuilder<ts::RideSounds>& t) {
        using R = ts::RideSounds;
        t.field("bicycle", &R::bicycle)
            .field("crash", &R::crash)
            .field("landing", &R::landing)
            .field("skid", &R::skid)
            .field("stunt", &R::stunt)
            .field("pedalling", &R::pedalling)
            .field("freewheel", &R::freewheel)
            .field("loopVolume", &R::loopVolume);
    }};
}  // namespace
