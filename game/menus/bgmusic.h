#pragma once
// Carrier of the background music: the first copy lives for the whole run, so a pause made in
// the menu lasts through the riding scenes; later copies remove their own objects.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace ts {

class AudioSource;
class Engine;

class bgmusic : public Component {
  public:
    /// The surviving carrier of this engine run; empty before the first one is created.
    static Ref<bgmusic>& bgInstance(Engine& engine);
    /// The surviving carrier's music player, or null.
    static AudioSource* music(Engine& engine);

    /// The music player; replaced by the audio source of this object when the carrier first runs.
    Ref<AudioSource> Audio;

  protected:
    void onCreate() override;
    void onStart() override;
};

}  // namespace ts
