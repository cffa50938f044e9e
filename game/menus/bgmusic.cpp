/*
 * Keeps one bgmusic per engine by holding it in engine state: onCreate claims the slot or destroys
 * its own object, and music() reads the slot back for callers.
 */
#include "game/menus/bgmusic.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeBuilder.h"

namespace ts {

namespace {
struct MusicSlot {
    Ref<bgmusic> carrier;
};
}  // namespace

Ref<bgmusic>& bgmusic::bgInstance(Engine& engine) {
    return engine.state<MusicSlot>().carrier;
}

AudioSource* bgmusic::music(Engine& engine) {
    bgmusic* carrier = bgInstance(engine).get();
    return carrier && !carrier->isDestroyed() ? carrier->Audio.get() : nullptr;
}

void bgmusic::onCreate() {
    Ref<bgmusic>& slot = bgInstance(engine());
    // A holder that is destroyed, or whose object is, counts as gone, so the next copy may take
    // the slot. Without `first != this` the holder would destroy itself if it came through here
    // again.
    if (bgmusic* first = slot.get();
        first && first != this && !first->isDestroyed() && !first->object().isDestroyed()) {
        engine().destroy(object());
        return;
    }
    slot = Ref<bgmusic>(this);
    engine().keepAcrossLoads(object());
}

// An object without its own source keeps the configured one rather than losing the music.
void bgmusic::onStart() {
    if (AudioSource* own = object().get<AudioSource>()) Audio = Ref<AudioSource>(own);
}

namespace {
const Registration<bgmusic> bgmusicRegistration{
    "bgmusic", [](TypeBuilder<bgmusic>& t) { t.field("Audio", &bgmusic::Audio); }};
}  // namespace

}  // namespace ts
