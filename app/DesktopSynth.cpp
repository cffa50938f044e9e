/*
 * Reads a clip's sound parameters from JSON and adds the resulting samples to a buffer.
 * fromRecord() fills the fields, leaving the default wherever a value is unusable; render() then
 * multiplies envelopeAt() by waveAt() for a sample and moves the phase on by frequencyAt().
 * Rendering changes nothing in the object: the caller keeps the time and the phase between calls,
 * so several playbacks can share one clip.
 */
#include "app/DesktopSynth.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <numbers>

namespace ts {
namespace {

// Seconds the envelope takes to open. Spans shorter than 0.02 seconds use a quarter of their
// length instead.
constexpr double kAttack = 0.005;
// Share of a note (or of a one-note clip) given to the closing of the envelope.
constexpr double kReleaseShare = 0.25;
// Audible band, in hertz.
constexpr double kLowest = 20, kHighest = 20000;
// Squares and saws carry more energy than sines at the same peak; this evens them out.
constexpr double kWaveGain[] = {0.35, 0.8, 0.8, 0.4};

// The type test comes first because get<double>() throws on a value such as a string.
bool audible(const nlohmann::json& v) {
    return v.is_number() && std::isfinite(v.get<double>()) && v.get<double>() >= kLowest &&
           v.get<double>() <= kHighest;
}

// Keeps the first problem only, so the caller's string must start out empty to receive one.
void note(std::string* problem, const std::string& what) {
    if (problem && problem->empty()) *problem = what;
}

}  // namespace

DesktopSynth DesktopSynth::fromRecord(const nlohmann::json& record, std::string* problem) {
    DesktopSynth s;
    if (!record.is_object()) {
        note(problem, "expected an object");
        return s;
    }
    if (auto l = record.find("length"); l != record.end()) {
        // Zero is refused as well, since frequencyAt() divides by the length.
        if (l->is_number() && std::isfinite(l->get<double>()) && l->get<double>() > 0)
            s.length_ = l->get<double>();
        else
            note(problem, "length: expected a positive number of seconds");
    }
    auto synth = record.find("synth");
    if (synth == record.end()) return s;
    if (!synth->is_object()) {
        note(problem, "synth: expected an object");
        return s;
    }
    if (auto w = synth->find("wave"); w != synth->end()) {
        const std::string name = w->is_string() ? w->get<std::string>() : "";
        if (name == "square")
            s.wave_ = Wave::Square;
        else if (name == "sine")
            s.wave_ = Wave::Sine;
        else if (name == "triangle")
            s.wave_ = Wave::Triangle;
        else if (name == "saw")
            s.wave_ = Wave::Saw;
        else
            note(problem, "synth/wave: expected square, sine, triangle or saw");
    }
    if (auto f = synth->find("freq"); f != synth->end()) {
        if (audible(*f))
            s.frequency_ = f->get<double>();
        else
            note(problem, "synth/freq: expected hertz from 20 to 20000");
    }
    if (auto f = synth->find("slide"); f != synth->end()) {
        if (audible(*f))
            s.slide_ = f->get<double>();
        else
            note(problem, "synth/slide: expected hertz from 20 to 20000");
    }
    if (auto n = synth->find("notes"); n != synth->end()) {
        // One bad entry rejects the whole list; notes_ then stays empty and the pitch comes from
        // freq and slide.
        if (n->is_array() && !n->empty() && std::all_of(n->begin(), n->end(), audible))
            for (const auto& v : *n) s.notes_.push_back(v.get<double>());
        else
            note(problem, "synth/notes: expected an array of hertz from 20 to 20000");
    }
    return s;
}

double DesktopSynth::frequencyAt(double t) const {
    t = std::clamp(t, 0.0, length_);
    if (!notes_.empty()) {
        // With 3 notes in 1.5 seconds, t = 0.6 gives 1.2 and so note 1. At t = 1.5 the result is
        // 3, which the min below brings back to the last note, 2.
        const auto i = static_cast<std::size_t>(t / length_ * static_cast<double>(notes_.size()));
        return notes_[std::min(i, notes_.size() - 1)];
    }
    // A slide of 0 means none was given. From 440 to 880 Hz, the pitch halfway through is 660.
    if (slide_ > 0) return frequency_ + (slide_ - frequency_) * (t / length_);
    return frequency_;
}

double DesktopSynth::envelopeAt(double t) const {
    if (t < 0 || t >= length_) return 0;
    // The envelope opens and closes once per note. For a note of 0.5 seconds the release takes the
    // last 0.125, so 0.4375 seconds into it the level is 0.0625 / 0.125 = 0.5.
    const double span = notes_.empty() ? length_ : length_ / static_cast<double>(notes_.size());
    const double in = std::fmod(t, span);
    const double attack = std::min(kAttack, span / 4);
    const double release = span * kReleaseShare;
    if (in < attack) return in / attack;
    if (in > span - release) return std::max(0.0, (span - in) / release);
    return 1;
}

double DesktopSynth::waveAt(double p) const {
    switch (wave_) {
        case Wave::Square:
            return p < 0.5 ? 1 : -1;
        case Wave::Sine:
            return std::sin(2 * std::numbers::pi * p);
        case Wave::Triangle:
            return 1 - 4 * std::fabs(p - 0.5);
        case Wave::Saw:
            return 2 * p - 1;
    }
    return 0;
}

double DesktopSynth::render(double t, double sampleRate, bool loop, float gain, double& phase,
                            std::span<float> out) const {
    // Written as a negation so that a NaN rate is turned away too.
    if (!(sampleRate > 0)) return t;
    const double step = 1 / sampleRate;
    const double level = kWaveGain[static_cast<int>(wave_)] * gain;
    for (float& sample : out) {
        if (loop && t >= length_) t = std::fmod(t, length_);
        // The rest of the buffer keeps what other sounds put there, as samples are added and not
        // assigned.
        if (t >= length_) break;
        sample += static_cast<float>(level * envelopeAt(t) * waveAt(phase));
        // The phase is accumulated rather than computed from t, so a change of pitch bends the
        // wave without a jump.
        phase += frequencyAt(t) * step;
        // waveAt() expects a phase from 0 up to but not including 1.
        phase -= std::floor(phase);
        t += step;
    }
    return t;
}

}  // namespace ts
