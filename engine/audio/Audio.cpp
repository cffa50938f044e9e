/*
 * Keeps the master volume and a list of timed one-shots, computing what would be heard from the
 * engine's clock. Nothing runs per frame: expiry is worked out from start times whenever a clip is
 * played or the list is read.
 */
#include "engine/audio/Audio.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Engine.h"

namespace ts {
namespace {

float unitVolume(float v, float ifNan) {
    // NaN must be caught first, because std::clamp would hand it back unchanged.
    return std::isnan(v) ? ifNan : std::clamp(v, 0.f, 1.f);
}
}  // namespace

Audio& Audio::of(Engine& engine) {
    Audio& audio = engine.state<Audio>();
    // Until this is set, now() stays at 0 and one-shots do not age.
    audio.clock_ = &engine.clock();
    return audio;
}

float Audio::outputVolume() const {
    return clock_ && clock_->suspended() ? 0.f : listenerVolume_;
}

void Audio::setListenerVolume(float volume) {
    listenerVolume_ = unitVolume(volume, listenerVolume_);
}

void Audio::setClipLengths(std::function<double(std::string_view)> lookup) {
    lengths_ = std::move(lookup);
}

ClipInfo Audio::clipInfo(const ClipRef& clip) const {
    double length = lengths_ ? lengths_(clip.name) : kDefaultClipLength;
    if (!std::isfinite(length) || length <= 0) length = kDefaultClipLength;
    return {clip.name, length, false};
}

double Audio::now() const {
    return clock_ ? clock_->time() : 0.0;
}

void Audio::playClipAt(const ClipRef& clip, Vec3 point, float volume) {
    if (clip.empty()) return;
    const double t = now();
    // Pruning here keeps the list from growing, as sounding() is const and only filters. A 1 s
    // clip started at 5 s goes once the clock reads 6.
    std::erase_if(oneShots_, [&](const OneShot& s) {
        return t - s.startedAt + kTimeEpsilon >= s.clip.length;
    });
    oneShots_.push_back({clipInfo(clip), point, unitVolume(volume, 0), t});
    ++played_;
}

std::vector<Audio::OneShot> Audio::sounding() const {
    const double t = now();
    std::vector<OneShot> out;
    for (const OneShot& s : oneShots_)
        if (t - s.startedAt + kTimeEpsilon < s.clip.length) out.push_back(s);
    return out;
}

}  // namespace ts
