/*
 * Plays what the engine reports as sounding by synthesizing it on SDL's audio thread. After a
 * frame, update describes the current sounds as targets under text keys and swaps the finished set
 * in under the device lock. The device callback then mixes: it matches its own running voices to
 * the targets by key, renders them in mono and copies the result to each output channel. A key has
 * to stay the same from frame to frame, since it is what ties a voice to its sound.
 */
#include "app/DesktopAudio.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/scene/AssetCatalogue.h"

namespace ts {
namespace {

// A playhead this far from the engine's (seconds) has been moved there: the voice follows.
constexpr double kJumpTolerance = 0.15;
// Headroom of the mix, so that a few loud voices together stay below full scale.
constexpr float kMaster = 0.5f;

}  // namespace

// A target points straight into synths_, which is filled here and not changed afterwards, so those
// pointers stay valid for the object's life.
DesktopAudio::DesktopAudio(std::shared_ptr<const AssetCatalogue> assets) {
    if (!assets) return;
    for (const std::string& name : assets->names("clip"))
        if (const nlohmann::json* record = assets->find("clip", name))
            synths_.emplace(name, DesktopSynth::fromRecord(*record));
}

DesktopAudio::~DesktopAudio() {
    // Closing comes before the members are destroyed, because the callback uses them until the
    // device is closed.
    if (device_) SDL_CloseAudioDevice(device_);
}

bool DesktopAudio::open(std::string& error) {
    SDL_AudioSpec want{}, have{};
    want.freq = kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &DesktopAudio::callback;
    want.userdata = this;
    // Rate and channel count may differ from the request, but the sample format may not, so the
    // callback can write floats whatever the hardware uses.
    device_ =
        SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (!device_) {
        error = SDL_GetError();
        return false;
    }
    // SDL opens a device paused. The real rate and channel count are stored before it is unpaused,
    // since the callback reads both.
    sampleRate_ = have.freq;
    channels_ = std::max<int>(1, have.channels);
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void DesktopAudio::callback(void* self, Uint8* stream, int bytes) {
    auto& audio = *static_cast<DesktopAudio*>(self);
    // The byte count covers all channels: 8192 bytes in stereo are 2048 floats, hence 1024 frames.
    const std::size_t frames =
        static_cast<std::size_t>(bytes) / sizeof(float) / static_cast<std::size_t>(audio.channels_);
    audio.mono_.assign(frames, 0.f);
    audio.mix(audio.mono_);
    auto* out = reinterpret_cast<float*>(stream);
    for (std::size_t i = 0; i < frames; ++i)
        for (int c = 0; c < audio.channels_; ++c) *out++ = audio.mono_[i];
}

void DesktopAudio::addTarget(std::string key, const std::string& clip, double position, bool loop,
                             float gain) {
    auto synth = synths_.find(clip);
    // Written as a negated comparison, the test also turns away a gain that is NaN.
    if (synth == synths_.end() || !(gain > 0)) return;
    Target t{&synth->second, position, loop, gain, false};
    // A playhead that has not moved since the last frame stands still in the engine's time.
    if (auto last = lastPositions_.find(key); last != lastPositions_.end())
        t.held = last->second == position;
    building_.emplace(std::move(key), t);
}

void DesktopAudio::update(Engine& engine) {
    building_.clear();
    for (AudioSource* s : engine.findComponents<AudioSource>()) {
        if (!s->isActiveAndEnabled()) continue;
        const float gain = s->audibleVolume();
        const auto id = reinterpret_cast<std::uintptr_t>(s);
        if (s->isPlaying()) {
            const ClipInfo info = s->clipInfo();
            addTarget(fmt::format("src:{}:{}", id, info.name), info.name, s->playhead(), info.loop,
                      gain);
        }
        if (s->isPaused()) continue;
        std::map<std::string, int> seen;
        for (const AudioSource::Voice& v : s->oneShots()) {
            std::string key = fmt::format("one:{}:{}:{}", id, v.startFrame, v.clip.name);
            // Two equal clips started by one source in the same frame get the suffixes :0 and :1.
            // Without them emplace would keep just the first.
            key += fmt::format(":{}", seen[key]++);
            addTarget(std::move(key), v.clip.name, v.position, false, gain * v.volumeScale);
        }
    }
    Audio& audio = Audio::of(engine);
    const double now = engine.clock().time();
    std::map<std::string, int> seen;
    for (const Audio::OneShot& o : audio.sounding()) {
        std::string key = fmt::format("pt:{}:{}", o.startedAt, o.clip.name);
        key += fmt::format(":{}", seen[key]++);
        addTarget(std::move(key), o.clip.name, now - o.startedAt, false,
                  o.volume * audio.outputVolume());
    }
    lastPositions_.clear();
    for (const auto& [key, t] : building_) lastPositions_[key] = t.position;
    // The set is built outside the lock, so the audio thread waits for no more than a swap.
    if (device_) SDL_LockAudioDevice(device_);
    targets_.swap(building_);
    if (device_) SDL_UnlockAudioDevice(device_);
}

// Peaks above 0.8 are bent towards 1 without reaching beyond it: a sum of 1.0 becomes 0.8 + 0.2 *
// tanh(1), about 0.95.
void DesktopAudio::mix(std::span<float> out) {
    std::fill(out.begin(), out.end(), 0.f);
    for (auto it = live_.begin(); it != live_.end();)
        it = targets_.count(it->first) ? std::next(it) : live_.erase(it);
    sounding_ = 0;
    for (const auto& [key, t] : targets_) {
        auto [it, fresh] = live_.try_emplace(key, Live{t.position, 0});
        Live& v = it->second;
        if (!fresh && !t.held) {
            double diff = v.position - t.position;
            // For a loop the shorter way round counts. With a length of 2 s, a voice at 1.95 and a
            // target at 0.05 differ by 1.9, which becomes -0.1 and is no jump.
            if (t.loop) diff = std::remainder(diff, t.synth->length());
            if (std::fabs(diff) > kJumpTolerance) v.position = t.position;
        }
        if (!t.loop && v.position >= t.synth->length()) continue;
        ++sounding_;
        v.position =
            t.synth->render(v.position, sampleRate_, t.loop, t.gain * kMaster, v.phase, out);
    }
    // Beyond full scale the wave is folded softly instead of clipped hard.
    for (float& s : out)
        if (std::fabs(s) > 0.8f)
            s = std::copysign(0.8f + 0.2f * std::tanh((std::fabs(s) - 0.8f) * 5), s);
}

}  // namespace ts
