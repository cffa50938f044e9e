#pragma once
// A sound player on a scene object: one clip with play, pause and stop, plus overlapping
// one-shots. Playback is counted in time, not heard: each frame moves it on by the frame's
// scaled delta (real delta with ignoreTimeScale), so at time scale 0 a scaled source holds
// where it is and still counts as playing. A clip that does not loop stops once its length
// has played. Disabling the component or deactivating its object stops everything; enabling
// or activating it again plays from the start if playOnCreation is set.
#include <cstdint>
#include <vector>

#include "engine/audio/ClipInfo.h"
#include "engine/core/AssetRef.h"
#include "engine/core/Component.h"

namespace ts {

class AudioSource : public Component {
  public:
    /// A one-shot sounding on this source.
    struct Voice {
        ClipInfo clip;
        /// Multiplies the source's volume.
        float volumeScale = 1;
        /// Seconds played so far.
        double position = 0;
        std::uint64_t startFrame = 0;
    };

    /// Plays `clip`: resumes if paused on that same clip, else starts from the beginning (also
    /// when already playing). Ignored without a clip or while not active and enabled.
    void play();
    /// Holds the clip and the one-shots where they are; unPause or play go on from there.
    void pause();
    void unPause();
    /// Ends the clip and every one-shot; the next play starts from the beginning.
    void stop();
    /// Plays `oneShot` once over whatever plays, without cutting earlier one-shots off. Ignored
    /// for an empty clip or while not active and enabled.
    void playOneShot(const ClipRef& oneShot, float volumeScale = 1);
    /// Replaces the clip and stops playback.
    void setClip(ClipRef newClip);

    /// The clip is playing and not paused (one-shots do not count).
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return playing_ && paused_; }
    /// Seconds into the clip.
    double playhead() const { return position_; }
    /// The clip as it plays now (length from the mixer, loop from this source).
    ClipInfo clipInfo() const;
    /// Gain of everything this source plays: volume (held within 0..1) times the listener
    /// volume, 0 when muted.
    float audibleVolume() const;
    /// One-shots still sounding, oldest first.
    const std::vector<Voice>& oneShots() const { return voices_; }

    ClipRef clip;
    /// 0..1.
    float volume = 1;
    bool loop = false;
    /// Plays each time the component becomes active and enabled (at scene load among them).
    bool playOnCreation = false;
    /// Silences the source; time still passes.
    bool mute = false;
    /// Counts real time, so it keeps playing at time scale 0.
    bool ignoreTimeScale = false;

  protected:
    void onActivate() override;
    void onDeactivate() override;
    void onFrame() override;

  private:
    bool playing_ = false;
    bool paused_ = false;
    double position_ = 0;
    double length_ = 1;
    ClipRef playingClip_;
    std::uint64_t startFrame_ = 0;
    std::vector<Voice> voices_;
};

}  // namespace ts
