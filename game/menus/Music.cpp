/*
 * Switches the background music between paused and playing and keeps the button's label in step.
 * Both onStart and MusicToggle fetch the audio source afresh from bgmusic and hold no copy of it,
 * so the source's own playing state decides which way a click goes.
 */
#include "game/menus/Music.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Label.h"
#include "game/menus/bgmusic.h"

namespace ts {

namespace {
struct MusicButtonSlot {
    Ref<Music> button;
};

// The label is optional: without one the music still switches and only the text is skipped.
void label(const Ref<Label>& text, const char* value) {
    if (Label* l = text.get()) l->text = value;
}
}  // namespace

Ref<Music>& Music::MusicInstance(Engine& engine) {
    return engine.state<MusicButtonSlot>().button;
}

void Music::onStart() {
    AudioSource* music = bgmusic::music(engine());
    // The text names what a click would do, not the present state; with no music at all it reads
    // "ON".
    label(togglemusictxt, music && music->isPlaying() ? "OFF" : "ON");
}

void Music::MusicToggle() {
    AudioSource* music = bgmusic::music(engine());
    if (!music) {
        engine().log().info("Music.MusicToggle: there is no background music to switch");
        return;
    }
    if (music->isPlaying()) {
        music->pause();
        label(togglemusictxt, "ON");
    } else {
        music->play();
        label(togglemusictxt, "OFF");
    }
}

namespace {
const Registration<Music> musicRegistration{
    "Music", [](TypeBuilder<Music>& t) {
        t.field("togglemusictxt", &Music::togglemusictxt).op("MusicToggle", &Music::MusicToggle);
    }};
}  // namespace

}  // namespace ts
