#pragma once
// Carrier of the button click: the first copy lives for the whole run, later copies (the main
// menu is loaded again and again) remove their own objects when they are created.
#include "engine/core/AssetRef.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace ts {

class AudioSource;
class Engine;

class sfx : public Component {
  public:
    /// The surviving carrier of this engine run; empty before the first one is created.
    static Ref<sfx>& sfxInstance(Engine& engine);
    /// One click on the surviving carrier, as a one-shot so quick clicks overlap; nothing
    /// without a carrier (a scene started on its own).
    static void playClick(Engine& engine);

    // Configured fields, in declaration order.
    Ref<AudioSource> audio;
    ClipRef click;

  protected:
    void onCreate() override;
};

}  // namespace ts
