#pragma once
// A burst of particles (a celebration, a reward sparkle) that plays for `duration` seconds of
// scaled time, so it stands still while the game is paused. Front ends draw it while it plays.
//
// A run sends out `waves` bursts spread evenly over `duration`, through the run's Particles
// (its own chances, so playing one changes nothing in the game); without `loop`, every particle
// is gone by the end of the run, and stopping ends them at once. An effect on a UI object (one
// with a Layout) is drawn with its canvas, over its rectangle: there a metre of the burst is the
// rectangle's shorter side. Anywhere else it bursts from its object's place in the world.
#include <array>
#include <cstdint>
#include <string>

#include "engine/core/Component.h"

namespace ts {

template <class E>
struct EnumNames;
struct ParticleBurst;

class ParticleEffect : public Component {
  public:
    /// What a wave looks like: the glints of a coin, paper confetti, a cloud of dust, or thrown
    /// dirt (see ParticleBurst).
    enum class Burst { sparkle, confetti, dust, debris };
    /// Waves one run may send out at most.
    static constexpr int kMostWaves = 64;

    /// Starts from the beginning (also when playing); ignored while the component is not
    /// active and enabled. Time counts from the next frame on.
    void play();
    /// Ends at once.
    void stop();
    bool isPlaying() const { return playing_; }
    /// Scaled seconds played since the last play().
    double elapsed() const { return elapsed_; }
    /// The id its particles carry in the run's Particles (0 before it first sent any out).
    std::uint32_t particleSource() const { return source_; }

    /// Scaled seconds one run lasts.
    float duration = 1;
    /// Starts over at the end instead of stopping.
    bool loop = false;
    /// Plays each time the component becomes active and enabled.
    bool playOnCreation = false;
    // How it looks; none of these changes when or how long it plays.
    Burst burst = Burst::sparkle;
    /// The colour its particles take, as a palette name of the theme ("gold") or "#rrggbb";
    /// empty: the burst's own colours.
    std::string tint;
    /// Particles per wave; 0: the burst's own number.
    int count = 0;
    /// Bursts per run, 1 to kMostWaves.
    int waves = 1;
    /// Size of the whole effect: particles, their speeds and their spread grow with it.
    float scale = 1;

  protected:
    void onActivate() override;
    void onDeactivate() override;
    void onFrame() override;

  private:
    // Sends out the waves due by now.
    void sendWaves();
    ParticleBurst wave(double left);

    bool playing_ = false;
    double elapsed_ = 0;
    std::uint64_t startFrame_ = 0;
    // Waves sent in the current run, and the id its particles carry.
    int wavesSent_ = 0;
    std::uint32_t source_ = 0;
    bool toldBadTint_ = false;
};

template <>
struct EnumNames<ParticleEffect::Burst> {
    static constexpr std::array<const char*, 4> names{"sparkle", "confetti", "dust", "debris"};
};

}  // namespace ts
