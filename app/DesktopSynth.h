#pragma once
// The sound of one clip, made from the synth parameters of its asset record: a wave, a pitch
// that holds, slides to another or steps through a row of notes, and an envelope that opens
// in a few milliseconds and closes before the end (of the clip, or of each note), so nothing
// clicks and loops join smoothly.
#include <nlohmann/json_fwd.hpp>
#include <span>
#include <string>
#include <vector>

namespace ts {

class DesktopSynth {
  public:
    enum class Wave { Square, Sine, Triangle, Saw };
    /// Pitch of a record that gives none, in hertz.
    static constexpr double kDefaultFrequency = 440;

    /// Reads a clip record {"length": s, "synth": {"wave", "freq", "slide", "notes"}}. A
    /// missing or unusable part takes its default (a sine at 440 Hz lasting 1 second), so a
    /// clip always sounds like something; `problem` (if given) says what was not usable.
    static DesktopSynth fromRecord(const nlohmann::json& record, std::string* problem = nullptr);

    /// Seconds one pass lasts.
    double length() const { return length_; }
    Wave wave() const { return wave_; }
    /// The pitch in hertz `t` seconds into a pass.
    double frequencyAt(double t) const;
    /// Loudness 0..1 of the envelope `t` seconds into a pass.
    double envelopeAt(double t) const;
    /// Adds `gain` times the clip to `out`, one sample per entry at `sampleRate`, starting `t`
    /// seconds in; a looping clip wraps round, another falls silent after its end. `phase`
    /// carries the oscillator from one call to the next. Returns the time after the last sample.
    double render(double t, double sampleRate, bool loop, float gain, double& phase,
                  std::span<float> out) const;

  private:
    double waveAt(double phase) const;

    Wave wave_ = Wave::Sine;
    double length_ = 1;
    double frequency_ = kDefaultFrequency;
    double slide_ = 0;
    std::vector<double> notes_;
};

}  // namespace ts
