#pragma once
// The desktop player's sound: an SDL audio device mixing what the engine's audio models say is
// sounding after each frame — clips of playing AudioSources (looping or not, at the source's
// audible volume, which holds the listener volume), their one-shots, and clips played once at a
// point — each synthesized from its asset record. The audio thread runs each voice on by
// itself between frames and follows the engine's playhead when it jumps; a voice whose playhead
// stands still (a paused source, time scale 0) is silent.
#include <SDL.h>

#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "app/DesktopSynth.h"

namespace ts {

class AssetCatalogue;
class Engine;

class DesktopAudio {
  public:
    /// Samples per second the mixer asks the device for.
    static constexpr int kSampleRate = 48000;

    /// The clips of `assets` (may be null: silence) are prepared for synthesis.
    explicit DesktopAudio(std::shared_ptr<const AssetCatalogue> assets);
    ~DesktopAudio();
    DesktopAudio(const DesktopAudio&) = delete;
    DesktopAudio& operator=(const DesktopAudio&) = delete;

    /// Opens the default output device and starts playing; false, with the reason in `error`,
    /// when there is none (the game then runs silent). SDL's audio must be initialised.
    bool open(std::string& error);
    /// Hands the mixer what sounds at the end of the frame just run.
    void update(Engine& engine);
    /// Mixes the next samples (mono) as the device would get them; used by the device's
    /// thread, and by tests without a device.
    void mix(std::span<float> out);
    /// Voices that sounded in the last mix.
    std::size_t voicesSounding() const { return sounding_; }
    /// Sample rate mixed at: the device's once open, else kSampleRate.
    int sampleRate() const { return sampleRate_; }

  private:
    // One clip sounding, as the main loop sees it after a frame.
    struct Target {
        const DesktopSynth* synth = nullptr;
        double position = 0;
        bool loop = false;
        float gain = 1;
        bool held = false;
    };
    // The audio thread's own running copy of a voice.
    struct Live {
        double position = 0;
        double phase = 0;
    };

    static void callback(void* self, Uint8* stream, int bytes);
    void addTarget(std::string key, const std::string& clip, double position, bool loop,
                   float gain);

    std::map<std::string, DesktopSynth> synths_;
    // Written by update under the device lock, read by mix.
    std::map<std::string, Target> targets_;
    std::map<std::string, Target> building_;
    std::map<std::string, double> lastPositions_;
    std::map<std::string, Live> live_;
    std::vector<float> mono_;
    SDL_AudioDeviceID device_ = 0;
    int sampleRate_ = kSampleRate;
    int channels_ = 2;
    std::size_t sounding_ = 0;
};

}  // namespace ts
