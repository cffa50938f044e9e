#pragma once
// The sounds of one bicycle: a crash, a landing as loud as it was hard, a tyre starting to skid
// and a completed stunt, played where the bicycle is when it reports them, and under the ride a
// pedalling sound while the rider pushes and the freewheel's ticking while he rolls, both louder
// with speed. The two loops play on children it makes ("Pedalling", "Freewheel").
#include "engine/core/AssetRef.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace ts {

class AudioSource;
class Bicycle;

class RideSounds : public Component {
  public:
    /// The bicycle it sounds; empty: the one on "rigid_bike".
    Ref<Bicycle> bicycle;
    ClipRef crash;
    ClipRef landing;
    ClipRef skid;
    ClipRef stunt;
    ClipRef pedalling;
    ClipRef freewheel;
    /// Volume of the loops at full speed, 0..1.
    float loopVolume = 0.35f;

    /// Share of full volume a landing at `speed` m/s of falling plays at (0: none).
    static float landingVolume(float speed);

  protected:
    void onStart() override;
    void onFrame() override;

  private:
    void play(const ClipRef& clip, float volume = 1);
    AudioSource* loop(const char* name, const ClipRef& clip);

    Ref<AudioSource> pedal_;
    Ref<AudioSource> roll_;
};

}  // namespace ts
