#pragma once
// A burst of particles (a celebration, a reward sparkle) that plays for `duration` seconds of
// scaled time, so it stands still while the game is paused. Front ends draw it while it plays.
#include <cstdint>

#include "engine/core/Component.h"

namespace ts {

class ParticleEffect : public Component {
  public:
    /// Starts from the beginning (also when playing); ignored while the component is not
    /// active and enabled. Time counts from the next frame on.
    void play();
    /// Ends at once.
    void stop();
    bool isPlaying() const { return playing_; }
    /// Scaled seconds played since the last play().
    double elapsed() const { return elapsed_; }

    /// Scaled seconds one run lasts.
    float duration = 1;
    /// Starts over at the end instead of stopping.
    bool loop = false;
    /// Plays each time the component becomes active and enabled.
    bool playOnCreation = false;

  protected:
    void onActivate() override;
    void onDeactivate() override;
    void onFrame() override;

  private:
    bool playing_ = false;
    double elapsed_ = 0;
    std::uint64_t startFrame_ = 0;
};

}  // namespace ts
