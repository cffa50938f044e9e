/*
 * One sfx per engine holds the click sound across scene loads; onCreate fills the slot in engine
 * state, and the static playClick finds it there, so callers need only the engine.
 */
#include "game/menus/sfx.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeBuilder.h"

namespace ts {

namespace {
struct SfxSlot {
    Ref<sfx> carrier;
};
}  // namespace

Ref<sfx>& sfx::sfxInstance(Engine& engine) {
    return engine.state<SfxSlot>().carrier;
}

void sfx::onCreate() {
    Ref<sfx>& slot = sfxInstance(engine());
    if (sfx* first = slot.get();
        first && first != this && !first->isDestroyed() && !first->object().isDestroyed()) {
        // The return matters: going on would put the copy being destroyed into the slot.
        engine().destroy(object());
        return;
    }
    slot = Ref<sfx>(this);
    engine().keepAcrossLoads(object());
}

void sfx::playClick(Engine& engine) {
    sfx* carrier = sfxInstance(engine).get();
    if (!carrier || carrier->isDestroyed()) return;
    // A carrier with no audio source set stays silent.
    if (AudioSource* source = carrier->audio.get()) source->playOneShot(carrier->click);
}

namespace {
const Registration<sfx> sfxRegistration{
    "sfx", [](TypeBuilder<sfx>& t) { t.field("audio", &sfx::audio).field("click", &sfx::click); }};
}  // namespace

}  // namespace ts
