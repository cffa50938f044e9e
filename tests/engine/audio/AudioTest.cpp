/*
 * Exercises the per-engine Audio state: the listener volume and its silencing during suspension,
 * the lookup of clip lengths, and clips played at a point in the scene. The tests get the state
 * through Audio::of() and, where time matters, run frames so that sounding clips age and drop out
 * of the list. Settings belong to one engine, so a test needs no clean-up for the next.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PreferenceStore.h"

namespace ts {
namespace {

// NaN compares false with everything, so a plain range check can let it through; the volume table
// below expects it to become 0.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Quarter-second frames keep the sums of frame times exact.
std::unique_ptr<Engine> quarterSecondEngine() {
    Engine::Options options;
    options.realDelta = 0.25;
    return std::make_unique<Engine>(std::move(options));
}

TEST(Audio, ListenerVolumeHoldsWithinZeroToOne) {
    struct Case {
        float set, want;
    };
    Engine engine;
    Audio& audio = Audio::of(engine);
    EXPECT_EQ(audio.listenerVolume(), 1.f) << "full volume by default";
    for (const Case c :
         {Case{0.f, 0.f}, Case{0.65f, 0.65f}, Case{1.5f, 1.f}, Case{-2.f, 0.f}, Case{kNaN, 0.f}}) {
        audio.setListenerVolume(c.set);
        EXPECT_EQ(audio.listenerVolume(), c.want) << "set " << c.set;
    }
}

TEST(Audio, IsSilentWhileTheGameIsSuspended) {
    Engine engine;
    Audio& audio = Audio::of(engine);
    audio.setListenerVolume(0.8f);
    engine.clock().setSuspended(true);
    // Suspension affects the output only. The listener volume stays as set, so the output returns
    // to 0.8 without anyone restoring it.
    EXPECT_EQ(audio.outputVolume(), 0.f);
    EXPECT_FLOAT_EQ(audio.listenerVolume(), 0.8f) << "the player's volume is kept";
    engine.clock().setSuspended(false);
    EXPECT_FLOAT_EQ(audio.outputVolume(), 0.8f);
}

TEST(Audio, IsPerEngineRun) {
    Engine first;
    Audio::of(first).setListenerVolume(0);
    // Created while the first engine is still alive and muted, so a volume shared between engines
    // would show as 0 here.
    Engine second;
    EXPECT_EQ(Audio::of(second).listenerVolume(), 1.f);
    EXPECT_EQ(&Audio::of(first), &first.state<Audio>());
}

TEST(Audio, ClipLengthsComeFromTheInstalledLookup) {
    Engine engine;
    Audio& audio = Audio::of(engine);
    EXPECT_EQ(audio.clipInfo({"coin"}).length, Audio::kDefaultClipLength) << "nothing installed";

    // Only a finite length above zero is taken over. The negative, infinite and zero answers given
    // here all fall back to the default length.
    audio.setClipLengths([](std::string_view name) {
        if (name == "coin") return 0.4;
        if (name == "broken") return -1.0;
        if (name == "endless") return std::numeric_limits<double>::infinity();
        return 0.0;
    });
    struct Case {
        const char* name;
        double length;
    };
    for (const Case c :
         {Case{"coin", 0.4}, Case{"broken", Audio::kDefaultClipLength},
          Case{"endless", Audio::kDefaultClipLength}, Case{"unknown", Audio::kDefaultClipLength}}) {
        ClipInfo info = audio.clipInfo({c.name});
        EXPECT_EQ(info.name, c.name);
        EXPECT_EQ(info.length, c.length) << c.name;
        EXPECT_FALSE(info.loop);
    }
}

TEST(Audio, ClipsPlayedAtAPointSoundForTheirLengthInScaledTime) {
    auto engine = quarterSecondEngine();
    Audio& audio = Audio::of(*engine);
    audio.setClipLengths([](std::string_view name) { return name == "coin" ? 0.5 : 1.0; });

    audio.playClipAt({"coin"}, {4, 1, 0}, 0.8f);
    // Puts the two coins one frame apart: the first has played 0.25 s of its 0.5 s when the second
    // starts.
    engine->runFrame();
    audio.playClipAt({"coin"}, {8, 1, 0}, 2.f);  // overlaps the first
    audio.playClipAt({}, {0, 0, 0});             // no clip: nothing
    auto sounding = audio.sounding();
    ASSERT_EQ(sounding.size(), 2u);
    EXPECT_EQ(sounding[0].point, (Vec3{4, 1, 0}));
    EXPECT_EQ(sounding[0].volume, 0.8f);
    EXPECT_EQ(sounding[1].volume, 1.f) << "volume held within 0..1";
    // Counts clips that were started, so the call with an empty clip is left out.
    EXPECT_EQ(audio.playedCount(), 2u);

    engine->runFrame();  // the first has played its 0.5 s
    ASSERT_EQ(audio.sounding().size(), 1u);
    EXPECT_EQ(audio.sounding()[0].point, (Vec3{8, 1, 0}));

    engine->clock().setTimeScale(0);
    // Ten frames are 2.5 real seconds, but the second coin keeps its last 0.25 s until the scale
    // is back at 1, when one frame ends it.
    engine->runFrames(10);
    EXPECT_EQ(audio.sounding().size(), 1u) << "scaled time stands still";
    engine->clock().setTimeScale(1);
    engine->runFrame();
    EXPECT_TRUE(audio.sounding().empty());
}

}  // namespace
}  // namespace ts
