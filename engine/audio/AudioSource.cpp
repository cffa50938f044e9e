/*
 * Tracks the playback position of one main clip and a list of overlapping voices, advanced by
 * onFrame. Starting either records the current frame number, which onFrame uses to skip that
 * frame's delta. Clip lengths and the master volume come from the engine's Audio mixer, and
 * deactivation clears all playback through stop.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeBuilder.h"

namespace ts {

void AudioSource::play() {
    if (clip.empty() || !isActiveAndEnabled()) return;
    // The clip field is public and may have changed during the pause, so it is compared with the
    // clip that was started; a different one starts afresh.
    if (isPaused() && clip == playingClip_) {
        paused_ = false;
        return;
    }
    playing_ = true;
    paused_ = false;
    position_ = 0;
    playingClip_ = clip;
    // Fixed for this playback. The mixer replaces lengths that are not positive and finite, so
    // onFrame can safely divide by it.
    length_ = Audio::of(engine()).clipInfo(clip).length;
    startFrame_ = engine().clock().frameCount();
}

void AudioSource::pause() {
    if (playing_) paused_ = true;
}

void AudioSource::unPause() {
    paused_ = false;
}

void AudioSource::stop() {
    playing_ = false;
    paused_ = false;
    position_ = 0;
    voices_.clear();
}

void AudioSource::playOneShot(const ClipRef& oneShot, float volumeScale) {
    if (oneShot.empty() || !isActiveAndEnabled()) return;
    // Must precede the clamp, which would let NaN through.
    if (std::isnan(volumeScale)) volumeScale = 0;
    voices_.push_back({Audio::of(engine()).clipInfo(oneShot), std::clamp(volumeScale, 0.f, 1.f), 0,
                       engine().clock().frameCount()});
}

void AudioSource::setClip(ClipRef newClip) {
    stop();
    clip = std::move(newClip);
}

ClipInfo AudioSource::clipInfo() const {
    // While playing, this describes the clip that was started, even if the field has since been
    // reassigned.
    ClipInfo info = Audio::of(engine()).clipInfo(playing_ ? playingClip_ : clip);
    info.loop = loop;
    return info;
}

float AudioSource::audibleVolume() const {
    if (mute || std::isnan(volume)) return 0;
    return std::clamp(volume, 0.f, 1.f) * Audio::of(engine()).outputVolume();
}

void AudioSource::onActivate() {
    if (playOnCreation) play();
}

void AudioSource::onDeactivate() {
    stop();
}

void AudioSource::onFrame() {
    // Returning before both updates freezes the voices along with the clip.
    if (paused_) return;
    const Clock& clock = engine().clock();
    const double dt = ignoreTimeScale ? clock.realDelta() : clock.delta();
    const auto frame = clock.frameCount();
    // Whatever started in this frame starts counting in the next: the frame's delta was
    // already under way.
    if (playing_ && frame != startFrame_) {
        position_ += dt;
        if (position_ + kTimeEpsilon >= length_) {
            if (loop) {
                // Removes all completed passes at once, so a long frame keeps its remainder:
                // position 5 with length 2 gives 2 passes and leaves 1. When the tolerance counts
                // a pass slightly early, the difference is negative and max lifts it to 0.
                const double passes = std::floor((position_ + kTimeEpsilon) / length_);
                position_ = std::max(0.0, position_ - length_ * passes);
            } else {
                playing_ = false;
                position_ = 0;
            }
        }
    }
    for (Voice& v : voices_)
        if (v.startFrame != frame) v.position += dt;
    // Runs after the advance, so a voice that ends in this frame is gone from oneShots() straight
    // away.
    std::erase_if(voices_,
                  [](const Voice& v) { return v.position + kTimeEpsilon >= v.clip.length; });
}

}  // namespace ts

namespace {
const ts::Registration<ts::AudioSource> audioSourceRegistration{
    "AudioSource", [](ts::TypeBuilder<ts::AudioSource>& t) {
        t.field("clip", &ts::AudioSource::clip)
            .field("volume", &ts::AudioSource::volume)
            .field("loop", &ts::AudioSource::loop)
            .field("playOnCreation", &ts::AudioSource::playOnCreation)
            .field("mute", &ts::AudioSource::mute)
            .field("ignoreTimeScale", &ts::AudioSource::ignoreTimeScale)
            .op("Play", &ts::AudioSource::play)
            .op("Pause", &ts::AudioSource::pause)
            .op("UnPause", &ts::AudioSource::unPause)
            .op("Stop", &ts::AudioSource::stop);
    }};
}  // namespace
