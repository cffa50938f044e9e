/*
 * Plays sounds through the engine's audio objects and measures what DesktopAudio would hand to a
 * sound device, with no device involved. A test changes a source, calls frame() so that the engine
 * advances and the mixer picks up the change, then reads the peak of the mixed samples with
 * loudness(). Each reading also uses up a tenth of a second of sound, so the order and number of
 * readings matter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "app/DesktopAudio.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/scene/AssetCatalogue.h"

namespace ts {
namespace {

std::shared_ptr<const AssetCatalogue> clips() {
    return std::make_shared<const AssetCatalogue>(
        AssetCatalogue::fromJson(nlohmann::json::parse(R"({
        "clips": {
            "click": { "length": 0.08, "synth": { "wave": "square", "freq": 880 } },
            "music": { "length": 2.0, "loop": true, "synth": { "wave": "triangle", "notes": [196, 247] } }
        }
    })")));
}

class DesktopAudioTest : public testing::Test {
  protected:
    void SetUp() override {
        const auto assets = clips();
        // The engine asks for clip lengths through this function; capturing the shared pointer by
        // value keeps the catalogue alive as long as the function.
        Audio::of(engine).setClipLengths(
            [assets](std::string_view n) { return assets->clipLength(n); });
        music = &engine.createObject("Music").add<AudioSource>();
        music->clip = {"music"};
        music->loop = true;
    }
    // Loudest sample of the next tenth of a second the device would get.
    float loudness() {
        std::vector<float> out(static_cast<std::size_t>(audio.sampleRate() / 10));
        audio.mix(out);
        float peak = 0;
        for (float s : out) peak = std::max(peak, std::fabs(s));
        return peak;
    }
    // The mixer is updated after the engine's frame, so it sees the state that frame left.
    void frame() {
        engine.runFrame();
        audio.update(engine);
    }

    Engine engine;
    DesktopAudio audio{clips()};
    AudioSource* music = nullptr;
};

TEST_F(DesktopAudioTest, APlayingSourceSoundsAtItsVolumeUnderTheListenersVolume) {
    frame();
    EXPECT_EQ(loudness(), 0) << "nothing plays yet";
    music->play();
    frame();
    const float full = loudness();
    EXPECT_GT(full, 0.1f);
    EXPECT_EQ(audio.voicesSounding(), 1u);

    music->volume = 0.5f;
    frame();
    // A tolerance of a tenth, since this reading hears a later stretch of the music than the first
    // did.
    EXPECT_NEAR(loudness(), full * 0.5f, full * 0.1f);
    Audio::of(engine).setListenerVolume(0);
    frame();
    EXPECT_EQ(loudness(), 0) << "the listener's volume is master";
}

TEST_F(DesktopAudioTest, PausedStoppedOrMutedSourcesAreSilentAndResumeGoesOn) {
    music->play();
    frame();
    ASSERT_GT(loudness(), 0);
    const std::function<void(AudioSource&)> silencers[] = {[](AudioSource& a) { a.pause(); },
                                                           [](AudioSource& a) { a.stop(); }};
    for (const auto& silence : silencers) {
        // Starts again each round, so that the second silencer does not act on a source the first
        // has already paused.
        music->play();
        silence(*music);
        frame();
        EXPECT_EQ(loudness(), 0);
    }
    music->play();
    music->mute = true;
    frame();
    EXPECT_EQ(loudness(), 0);
    // No new play(): muting silences a source without stopping it.
    music->mute = false;
    frame();
    EXPECT_GT(loudness(), 0);
}

TEST_F(DesktopAudioTest, OneShotsSoundOnceOverWhatPlays) {
    AudioSource& sfx = engine.createObject("Sfx").add<AudioSource>();
    sfx.playOneShot({"click"});
    frame();
    EXPECT_GT(loudness(), 0.05f);
    // No frame in between: the click lasts 0.08 s, so the first reading of 0.1 s has used it up.
    EXPECT_EQ(loudness(), 0) << "a click is over after a tenth of a second";

    Audio::of(engine).playClipAt({"click"}, {}, 1);
    frame();
    EXPECT_GT(loudness(), 0.05f);
    Audio::of(engine).playClipAt({"nosuchclip"}, {}, 1);
    frame();
    EXPECT_EQ(loudness(), 0) << "clips without a record make no sound";
}

TEST_F(DesktopAudioTest, SoundGoesOnWhileTheGameStandsStill) {
    engine.clock().setTimeScale(0);
    engine.createObject("Sfx").add<AudioSource>().playOneShot({"click"});
    music->play();
    frame();
    frame();
    EXPECT_GT(loudness(), 0.05f) << "a click on a pause panel is heard";
    // One voice for the click and one for the music; the second frame must not start the click
    // again.
    EXPECT_EQ(audio.voicesSounding(), 2u);
}

}  // namespace
}  // namespace ts
