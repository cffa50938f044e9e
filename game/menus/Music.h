#pragma once
// The music on/off button: pauses and resumes the surviving background music and labels itself
// "OFF" while the music plays, "ON" while it is paused. Nothing is stored.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace ts {

class Engine;
class Label;

class Music : public Component {
  public:
    /// Declared for scenes that look for it; nothing sets or reads it.
    static Ref<Music>& MusicInstance(Engine& engine);

    /// Pauses playing music (label "ON"), else plays it on from where it was (label "OFF").
    void MusicToggle();

    /// The button's label.
    Ref<Label> togglemusictxt;

  protected:
    void onStart() override;
};

}  // namespace ts
