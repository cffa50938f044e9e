#pragma once
// The shell's one audio component: looping music, the click and the two end-of-level jingles on
// three sources. The first one of a run stays across scene loads; later copies remove themselves.
#include "engine/core/AssetRef.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace ts {

class AudioSource;
class Engine;

class SoundManager : public Component {
  public:
    /// The class-wide reference `_SoundManager` of this engine run.
    static Ref<SoundManager>& _SoundManager(Engine& engine);
    /// The live sound manager of this run, or null.
    static SoundManager* live(Engine& engine);

    /// Restarts the menu music at volume `temp` (0..1).
    void playMainMenuSounds(float temp);
    /// Restarts the gameplay music at volume `temp` (0..1).
    void playGameplaySounds(float temp);
    /// The same, leaving the music volume as it is.
    void playMainMenuSounds();
    void playGameplaySounds();
    /// Plays the click from the start, cutting off a click still sounding.
    void playButtonClickSound();
    void playLevelFailedSound();
    void playLevelCompleteSound();
    /// The click source's volume from "SFXVol" (default 1).
    void sfxVolume();
    /// The listener volume from "Vol" (default 1).
    void changeVolume();

    // Configured fields, in declaration order.
    ClipRef mainMenuSound;
    ClipRef gamePlaySound;
    ClipRef buttonClick;
    ClipRef levelFailed;
    ClipRef levelComplete;
    Ref<AudioSource> musicSource;
    Ref<AudioSource> sfxSource;
    Ref<AudioSource> levelFail_CompleteSource;

  protected:
    void onCreate() override;

  private:
    static void restart(const Ref<AudioSource>& source, const ClipRef& clip);
};

}  // namespace ts
