/*
 * Routes the shell's music, click and end-of-level jingles to three audio sources, with each play
 * call going through one restart helper. onCreate claims the run's single slot and sets how each
 * source loops. Volume travels separately: the float overloads carry the music's, while sfxVolume
 * and changeVolume read the saved preferences at the moment they are called.
 */
#include "game/shell/SoundManager.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeBuilder.h"
#include "game/save/PrefKeys.h"
#include "game/shell/ShellSupport.h"

namespace ts {

Ref<SoundManager>& SoundManager::_SoundManager(Engine& engine) {
    return shell::slot<SoundManager>(engine);
}

SoundManager* SoundManager::live(Engine& engine) {
    return shell::live<SoundManager>(engine);
}

void SoundManager::onCreate() {
    Engine& e = engine();
    // live() ignores a holder that is destroyed or marked for removal, so a newcomer takes over
    // such a slot instead of removing itself.
    if (SoundManager* first = live(e); first && first != this)
        e.destroy(object());
    else
        _SoundManager(e) = Ref<SoundManager>(this);
    // Reached by a duplicate too, so that a copy awaiting removal is not swept into the next
    // scene's objects.
    e.keepAcrossLoads(object());
    if (musicSource) {
        musicSource->playOnCreation = false;
        musicSource->loop = true;
    }
    // The loop takes addresses, so the flags are set through the fields themselves; either source
    // may be left unset.
    for (const auto* source : {&sfxSource, &levelFail_CompleteSource})
        if (*source) {
            (*source)->playOnCreation = false;
            (*source)->loop = false;
        }
}

// An unset source turns the play call into a no-op.
void SoundManager::restart(const Ref<AudioSource>& source, const ClipRef& clip) {
    if (!source) return;
    source->setClip(clip);  // stops what plays, so the clip starts from the beginning
    source->play();
}

void SoundManager::playMainMenuSounds(float temp) {
    // The volume outlasts this call because both tunes share musicSource: playMainMenuSounds(0.4f)
    // followed by playGameplaySounds() leaves the gameplay music at 0.4.
    playMainMenuSounds();
    if (musicSource) musicSource->volume = temp;
}

void SoundManager::playGameplaySounds(float temp) {
    playGameplaySounds();
    if (musicSource) musicSource->volume = temp;
}

void SoundManager::playMainMenuSounds() {
    restart(musicSource, mainMenuSound);
}
void SoundManager::playGameplaySounds() {
    restart(musicSource, gamePlaySound);
}
void SoundManager::playButtonClickSound() {
    restart(sfxSource, buttonClick);
}
void SoundManager::playLevelFailedSound() {
    // Shares its source with the completion jingle, so the later of the two cuts off the earlier.
    restart(levelFail_CompleteSource, levelFailed);
}
void SoundManager::playLevelCompleteSound() {
    restart(levelFail_CompleteSource, levelComplete);
}

void SoundManager::sfxVolume() {
    // Nothing here watches the preference: call this again after "SFXVol" changes. The jingle
    // source keeps its own volume.
    if (sfxSource) sfxSource->volume = engine().prefs().getFloat(keys::SFXVol, 1.f);
}

void SoundManager::changeVolume() {
    Audio::of(engine()).setListenerVolume(engine().prefs().getFloat(keys::Vol, 1.f));
}

}  // namespace ts

namespace {
const ts::Registration<ts::SoundManager> soundManagerRegistration{
    "SoundManager", [](ts::TypeBuilder<ts::SoundManager>& t) {
        using S = ts::SoundManager;
        // The two music methods are overloaded, so their casts below pick the form without
        // arguments; a bare member address would be ambiguous.
        t.field("mainMenuSound", &S::mainMenuSound)
            .field("gamePlaySound", &S::gamePlaySound)
            .field("buttonClick", &S::buttonClick)
            .field("levelFailed", &S::levelFailed)
            .field("levelComplete", &S::levelComplete)
            .field("musicSource", &S::musicSource)
            .field("sfxSource", &S::sfxSource)
            .field("levelFail_CompleteSource", &S::levelFail_CompleteSource)
            // Bindings carry no volume: the bindable forms keep the music's volume as it is.
            .op("playMainMenuSounds", static_cast<void (S::*)()>(&S::playMainMenuSounds))
            .op("playGameplaySounds", static_cast<void (S::*)()>(&S::playGameplaySounds))
            .op("playButtonClickSound", &S::playButtonClickSound)
            .op("playLevelFailedSound", &S::playLevelFailedSound)
            .op("playLevelCompleteSound", &S::playLevelCompleteSound)
            .op("sfxVolume", &S::sfxVolume)
            .op("changeVolume", &S::changeVolume);
    }};
}  // namespace
