/*
 * Checks the synthesiser that turns a clip's JSON record into sound, partly through its curves for
 * frequency and envelope and partly by rendering samples and measuring them. The measurements take
 * the loudest sample or the pitch over a stretch, so they don't depend on exact sample values.
 * fromRecord() does not give up on an unusable record: it reports the problem and returns a clip
 * that can still be heard.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <vector>

#include "app/DesktopSynth.h"

namespace ts {
namespace {

// Sample indices below are times at this rate: 4800 is 0.1 s and 48000 is one second.
constexpr double kRate = 48000;

DesktopSynth synth(const char* record) {
    return DesktopSynth::fromRecord(nlohmann::json::parse(record));
}

std::vector<float> render(const DesktopSynth& s, double seconds, bool loop = false,
                          double from = 0) {
    // The buffer starts at zero, so whatever render() leaves untouched counts as silence.
    std::vector<float> out(static_cast<std::size_t>(seconds * kRate), 0.f);
    double phase = 0;
    s.render(from, kRate, loop, 1, phase, out);
    return out;
}

// Upward zero crossings per second over a stretch of samples.
double pitch(const std::vector<float>& v, std::size_t from, std::size_t to) {
    int crossings = 0;
    for (std::size_t i = from + 1; i < to; ++i)
        if (v[i - 1] < 0 && v[i] >= 0) ++crossings;
    // A 440 Hz tone crosses upward about 264 times in 28800 samples, and 264 * 48000 / 28800 =
    // 440. One crossing more or less moves the result by about 1.7 Hz, well inside the tolerance
    // of 5 used below.
    return crossings * kRate / static_cast<double>(to - from);
}

float peak(const std::vector<float>& v, std::size_t from, std::size_t to) {
    float p = 0;
    for (std::size_t i = from; i < to; ++i) p = std::max(p, std::fabs(v[i]));
    return p;
}

TEST(DesktopSynth, EachWaveSoundsAtItsPitch) {
    for (const char* wave : {"square", "sine", "triangle", "saw"}) {
        const DesktopSynth s =
            DesktopSynth::fromRecord({{"length", 1.0}, {"synth", {{"wave", wave}, {"freq", 440}}}});
        const auto v = render(s, 1);
        // Measured from 0.1 s to 0.7 s, away from the envelope's opening and closing.
        EXPECT_NEAR(pitch(v, 4800, 33600), 440, 5) << wave;
        EXPECT_GT(peak(v, 4800, 33600), 0.2f) << wave;
        EXPECT_LE(peak(v, 0, v.size()), 1.f) << wave;
    }
}

TEST(DesktopSynth, ASlideGlidesAndNotesStepThroughTheClip) {
    const DesktopSynth slide =
        synth(R"({"length": 1, "synth": {"wave": "sine", "freq": 400, "slide": 800}})");
    EXPECT_DOUBLE_EQ(slide.frequencyAt(0), 400);
    // "slide" is the frequency reached at the end of the clip, so halfway through it is 400 + (800
    // - 400) * 0.5 = 600.
    EXPECT_DOUBLE_EQ(slide.frequencyAt(0.5), 600);
    const auto v = render(slide, 1);
    EXPECT_LT(pitch(v, 2400, 9600), pitch(v, 36000, 43200));

    const DesktopSynth notes =
        synth(R"({"length": 2, "synth": {"wave": "triangle", "notes": [262, 330, 392, 523]}})");
    EXPECT_EQ(notes.wave(), DesktopSynth::Wave::Triangle);
    // Four notes share the 2 s evenly, 0.5 s each, so 0.6 s falls in the second and 1.9 s in the
    // fourth.
    EXPECT_DOUBLE_EQ(notes.frequencyAt(0.1), 262);
    EXPECT_DOUBLE_EQ(notes.frequencyAt(0.6), 330);
    EXPECT_DOUBLE_EQ(notes.frequencyAt(1.9), 523);
}

TEST(DesktopSynth, TheEnvelopeOpensAndClosesSoTheClipStartsAndEndsSilent) {
    const DesktopSynth s = synth(R"({"length": 0.25, "synth": {"wave": "square", "freq": 880}})");
    EXPECT_DOUBLE_EQ(s.envelopeAt(0), 0);
    EXPECT_DOUBLE_EQ(s.envelopeAt(0.1), 1);
    EXPECT_LT(s.envelopeAt(0.2499), 0.01);
    EXPECT_DOUBLE_EQ(s.envelopeAt(0.3), 0) << "after its end";
    const auto v = render(s, 0.5);
    // The clip ends at 0.25 * 48000 = 12000; the check starts one sample later and so leaves out
    // the end point itself.
    EXPECT_EQ(peak(v, static_cast<std::size_t>(0.25 * kRate) + 1, v.size()), 0.f)
        << "silent once over";
}

TEST(DesktopSynth, ALoopGoesRoundWithoutEnding) {
    const DesktopSynth s =
        synth(R"({"length": 0.5, "loop": true, "synth": {"wave": "sine", "notes": [300, 600]}})");
    const auto v = render(s, 1.5, true, 0.4);
    // These samples lie 1 to 1.25 s after a start at 0.4 s, far beyond the clip's length of 0.5 s,
    // so without looping they would be silent.
    EXPECT_GT(peak(v, 48000, 60000), 0.2f) << "sounding a whole pass later";
    std::vector<float> once(48000, 0.f);
    double phase = 0;
    // render() returns the position it has reached in the clip: 0.4 + 1 = 1.4 s, less two whole
    // passes of 0.5 s, is 0.4 s again.
    EXPECT_NEAR(s.render(0.4, kRate, true, 1, phase, once), 0.4, 1e-6)
        << "a second later: 0.4 s into a pass again";
}

TEST(DesktopSynth, UnusablePartsFallBackAndAreReported) {
    struct Case {
        const char* record;
        const char* problem;
    };
    const Case cases[] = {
        {R"([1])", "expected an object"},
        {R"({"length": -1})", "length: expected a positive number of seconds"},
        {R"({"synth": 3})", "synth: expected an object"},
        {R"({"synth": {"wave": "noise"}})", "synth/wave: expected square, sine, triangle or saw"},
        {R"({"synth": {"freq": 0}})", "synth/freq: expected hertz from 20 to 20000"},
        {R"({"synth": {"slide": "up"}})", "synth/slide: expected hertz from 20 to 20000"},
        {R"({"synth": {"notes": [440, 1e9]}})",
         "synth/notes: expected an array of hertz from 20 to 20000"},
        {R"({"synth": {"notes": []}})", "synth/notes: expected an array of hertz from 20 to 20000"},
    };
    for (const Case& c : cases) {
        std::string problem;
        const DesktopSynth s = DesktopSynth::fromRecord(nlohmann::json::parse(c.record), &problem);
        EXPECT_EQ(problem, c.problem) << c.record;
        // Even [1], which is no record at all, has to give a clip of positive length.
        EXPECT_GT(s.length(), 0) << c.record;
        EXPECT_GT(peak(render(s, 0.3), 0, 14400), 0.1f) << c.record << " still sounds";
    }
    std::string none;
    DesktopSynth::fromRecord(nlohmann::json::parse(R"({"length": 0.1})"), &none);
    EXPECT_EQ(none, "") << "a record without synth parameters is a plain beep";
}

}  // namespace
}  // namespace ts
