#pragma once
// The run's audio mixer: the listener (master) volume, clip lengths, and clips played once at
// a point in the world. Reach it with Audio::of(engine), which ties it to the engine's clock
// (engine.state<Audio>() is the same object). Nothing here makes sound: front ends read it.
#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/audio/ClipInfo.h"
#include "engine/core/AssetRef.h"
#include "engine/core/Vec3.h"

namespace ts {

class Clock;
class Engine;

class Audio {
  public:
    /// Seconds assumed for a clip whose length nobody knows.
    static constexpr double kDefaultClipLength = 1.0;

    /// A clip played once at a point, sounding until its length has passed in scaled time.
    struct OneShot {
        ClipInfo clip;
        /// World position, in metres.
        Vec3 point;
        /// 0..1, before the listener volume.
        float volume = 1;
        /// Scaled time of the engine's clock when it started, in seconds.
        double startedAt = 0;
    };

    /// The engine's mixer, tied to its clock.
    static Audio& of(Engine& engine);

    /// Master volume applied to everything, 0 (silent) .. 1 (full).
    float listenerVolume() const { return listenerVolume_; }
    /// Sets the master volume, held within 0..1; a NaN is ignored.
    void setListenerVolume(float volume);
    /// The master volume as heard: silent while the game is suspended under a full-screen ad,
    /// else listenerVolume.
    float outputVolume() const;

    /// Installs the lookup of clip lengths in seconds (the content layer's asset catalogue);
    /// lengths that are not positive and finite count as kDefaultClipLength.
    void setClipLengths(std::function<double(std::string_view)> lookup);
    /// Name and length of a clip; loop is false.
    ClipInfo clipInfo(const ClipRef& clip) const;

    /// Plays `clip` once at `point` with `volume` (held within 0..1, NaN as 0). An empty clip
    /// plays nothing.
    void playClipAt(const ClipRef& clip, Vec3 point, float volume = 1);
    /// The one-shots still sounding now, oldest first.
    std::vector<OneShot> sounding() const;
    /// One-shots played at a point since the run started.
    std::size_t playedCount() const { return played_; }

  private:
    double now() const;

    const Clock* clock_ = nullptr;
    float listenerVolume_ = 1;
    std::function<double(std::string_view)> lengths_;
    std::vector<OneShot> oneShots_;
    std::size_t played_ = 0;
};

}  // namespace ts
