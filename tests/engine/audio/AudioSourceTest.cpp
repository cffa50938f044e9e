/*
 * Drives an AudioSource through whole engine frames of a fixed length and checks its playhead, its
 * playing and paused states and its one-shots. The fixture builds an engine, a parent, an object
 * and a source, and make() replaces them all whenever a test needs another frame length or setup.
 * Most expectations are plain sums: the number of frames times the frame length, set against the
 * clip lengths the fixture installs.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/prefs/PreferenceStore.h"

namespace ts {
namespace {

// Clips of the fixture: "click" 0.5 s, "music" 2 s, anything else 1 s.
struct AudioSourceTest : ::testing::Test {
    // Owns the scene that the three raw pointers below point into. Replacing it destroys the old
    // objects, so references from an earlier make() must not be used after the next one.
    std::unique_ptr<Engine> engine;
    SceneObject* parent = nullptr;
    SceneObject* object = nullptr;
    AudioSource* source = nullptr;

    /// A fresh engine with frames of `dt` real seconds and one source of "music" on an object
    /// under `parent`, configured before its object becomes active.
    AudioSource& make(double dt = 0.25, std::function<void(AudioSource&)> configure = {}) {
        Engine::Options options;
        options.realDelta = dt;
        engine = std::make_unique<Engine>(std::move(options));
        Audio::of(*engine).setClipLengths([](std::string_view name) {
            return name == "click" ? 0.5 : name == "music" ? 2.0 : 1.0;
        });
        parent = &engine->createObject("Carrier");
        object = &engine->createObject("Music", parent);
        // The object is switched off while the source is added and configured, so that a
        // playOnCreation set by the callback is already in place when activation looks at it.
        object->setActive(false);
        source = &object->add<AudioSource>();
        source->clip = {"music"};
        if (configure) configure(*source);
        object->setActive(true);
        return *source;
    }

    // Gives every test the default scene; a test that calls make() again throws this one away.
    void SetUp() override { make(); }
};

TEST_F(AudioSourceTest, NonLoopingClipStopsWhenItsLengthHasPlayed) {
    struct Case {
        const char* clip;
        double dt;
        int lastPlayingFrame;
    };
    // lastPlayingFrame is the last frame that ends short of the clip's length. For "music", 7 x
    // 0.25 = 1.75 s is still under 2 s and the eighth frame reaches it; for "click", 4 x 0.1 = 0.4
    // s is under 0.5 s.
    for (const Case c :
         {Case{"music", 0.25, 7}, Case{"other", 1.0 / 60.0, 59}, Case{"click", 0.1, 4}}) {
        AudioSource& s = make(c.dt, [&](AudioSource& a) { a.clip = {c.clip}; });
        s.play();
        engine->runFrames(c.lastPlayingFrame);
        EXPECT_TRUE(s.isPlaying()) << c.clip << " after " << c.lastPlayingFrame << " frames";
        engine->runFrame();
        EXPECT_FALSE(s.isPlaying()) << c.clip;
        EXPECT_EQ(s.playhead(), 0) << "back at the start";
    }
}

TEST_F(AudioSourceTest, LoopingClipGoesOnAndWraps) {
    AudioSource& s = make(0.25, [](AudioSource& a) { a.loop = true; });
    s.play();
    engine->runFrames(10);  // 2.5 s of a 2 s clip
    EXPECT_TRUE(s.isPlaying());
    // The playhead keeps the overshoot instead of restarting at zero: 2.5 - 2 = 0.5.
    EXPECT_DOUBLE_EQ(s.playhead(), 0.5);
    EXPECT_TRUE(s.clipInfo().loop);
    EXPECT_EQ(s.clipInfo().length, 2.0);
}

TEST_F(AudioSourceTest, StartedInsideAFrameCountsFromTheNextOne) {
    struct Starter : Component {
        AudioSource* target = nullptr;
        void onFrame() override {
            if (target) target->play();
            // Cleared so that play() is called in one frame only; a call in every frame would keep
            // restarting the clip.
            target = nullptr;
        }
    };
    // The starter comes first in scene order, so the source's own step follows in that frame.
    Starter& starter = engine->createObject("Trigger").add<Starter>();
    AudioSource& later = engine->createObject("Later").add<AudioSource>();
    later.clip = {"music"};
    starter.target = &later;
    engine->runFrame();
    ASSERT_TRUE(later.isPlaying());
    // The frame in which play() was called adds nothing, although the source is stepped after the
    // starter. Seven more frames then give 1.75 s and the eighth ends the clip.
    EXPECT_EQ(later.playhead(), 0);
    engine->runFrames(7);
    EXPECT_TRUE(later.isPlaying());
    engine->runFrame();
    EXPECT_FALSE(later.isPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsThePositionAndPlayOrUnPauseResume) {
    for (bool viaPlay : {true, false}) {
        AudioSource& s = make();
        s.play();
        engine->runFrames(2);
        s.pause();
        // Twenty frames are 5 s, well beyond the clip's 2 s, so a pause that let time run on would
        // show up here.
        engine->runFrames(20);
        EXPECT_FALSE(s.isPlaying());
        EXPECT_TRUE(s.isPaused());
        EXPECT_DOUBLE_EQ(s.playhead(), 0.5);
        if (viaPlay)
            s.play();
        else
            s.unPause();
        EXPECT_TRUE(s.isPlaying());
        EXPECT_DOUBLE_EQ(s.playhead(), 0.5) << "resumed, not restarted";
        // From 0.5 s, five frames lead to 1.75 s and the sixth to 2 s. A restarted clip would
        // still be playing then.
        engine->runFrames(5);
        EXPECT_TRUE(s.isPlaying());
        engine->runFrame();
        EXPECT_FALSE(s.isPlaying()) << "via play " << viaPlay;
    }
}

TEST_F(AudioSourceTest, PlayRestartsAPlayingClipAndAPausedOneWhoseClipChanged) {
    source->play();
    engine->runFrames(4);
    source->play();
    EXPECT_EQ(source->playhead(), 0);

    engine->runFrames(4);
    source->pause();
    // Writing the field does not touch playback by itself. The following play() starts the new
    // clip from zero rather than resuming at the paused position, whereas setClip() below stops at
    // once.
    source->clip = {"click"};
    source->play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->playhead(), 0);
    EXPECT_EQ(source->clipInfo().length, 0.5);

    source->setClip({"music"});
    EXPECT_FALSE(source->isPlaying()) << "a new clip stops playback";
    EXPECT_FALSE(source->isPaused());
}

// A pause without playback must leave no paused state behind, or the unPause() after it would
// start the clip.
TEST_F(AudioSourceTest, PauseAndUnPauseDoNothingWhenNotPlaying) {
    source->pause();
    EXPECT_FALSE(source->isPaused());
    source->unPause();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, SwitchingOffStopsAndSwitchingOnPlaysOnCreationFromTheStart) {
    struct Case {
        const char* what;
        std::function<void(bool)> setOn;
    };
    // The lambdas reach source, object and parent through the fixture, so they act on the scene
    // that make() built last, not on the one present when this table was filled.
    const Case cases[] = {
        {"component disabled", [&](bool on) { source->setEnabled(on); }},
        {"object deactivated", [&](bool on) { object->setActive(on); }},
        {"parent deactivated", [&](bool on) { parent->setActive(on); }},
    };
    for (const Case& c : cases) {
        make(0.25, [](AudioSource& a) { a.playOnCreation = true; });
        ASSERT_TRUE(source->isPlaying()) << c.what;
        source->playOneShot({"click"});
        // One frame puts the playhead at 0.25 s and leaves half of the 0.5 s click to play. The
        // zero playhead and the empty one-shot list below are therefore the work of switching off,
        // not of time running out.
        engine->runFrames(1);

        c.setOn(false);
        EXPECT_FALSE(source->isPlaying()) << c.what;
        EXPECT_EQ(source->playhead(), 0) << c.what;
        EXPECT_TRUE(source->oneShots().empty()) << c.what;
        source->play();
        EXPECT_FALSE(source->isPlaying()) << c.what << ": a switched-off source does not play";

        c.setOn(true);
        EXPECT_TRUE(source->isPlaying()) << c.what;
        EXPECT_EQ(source->playhead(), 0) << c.what;
    }
}

TEST_F(AudioSourceTest, PlayOnCreationStartsWhenASceneTreeIsInstalled) {
    // Built outside the scene, so playOnCreation has nothing to react to until install() takes the
    // tree over.
    auto detached = std::make_unique<SceneObject>(*engine, "Background");
    AudioSource& music = detached->add<AudioSource>();
    music.clip = {"music"};
    music.playOnCreation = true;
    EXPECT_FALSE(music.isPlaying());
    engine->install(std::move(detached));
    EXPECT_TRUE(music.isPlaying());
    EXPECT_FALSE(source->isPlaying()) << "playOnCreation is off by default";
}

TEST_F(AudioSourceTest, TimeScaleZeroHoldsScaledSourcesOnly) {
    for (bool ignore : {false, true}) {
        AudioSource& s = make(0.25, [&](AudioSource& a) { a.ignoreTimeScale = ignore; });
        s.play();
        engine->runFrame();
        engine->clock().setTimeScale(0);
        engine->runFrames(4);
        // One frame at normal speed gives 0.25 s. The four frames at scale zero add 1 s for the
        // source that ignores the scale and nothing for the other.
        EXPECT_DOUBLE_EQ(s.playhead(), ignore ? 1.25 : 0.25) << "ignore " << ignore;
        EXPECT_TRUE(s.isPlaying()) << "held, not stopped";
        engine->runFrames(4);
        // Four more frames carry the ignoring source to 2.25 s, past the end of its clip, while
        // the scaled one still waits at 0.25 s.
        EXPECT_EQ(s.isPlaying(), !ignore) << "ignore " << ignore;
    }
}

TEST_F(AudioSourceTest, OneShotsOverlapAndEndByTheirOwnLengths) {
    source->play();
    source->playOneShot({"click"}, 0.5f);
    engine->runFrame();
    source->playOneShot({"click"}, 3.f);
    // An empty clip adds no one-shot, which is why two are counted and not three.
    source->playOneShot({});
    ASSERT_EQ(source->oneShots().size(), 2u) << "a click does not cut the earlier one off";
    EXPECT_EQ(source->oneShots()[1].volumeScale, 1.f);

    // This second frame completes the first click's 0.5 s; the later click has played 0.25 s.
    engine->runFrame();
    ASSERT_EQ(source->oneShots().size(), 1u);
    source->pause();
    // These 1.25 s would have ended the remaining click if the pause did not hold it. After
    // unPause() a single frame finishes it.
    engine->runFrames(5);
    EXPECT_EQ(source->oneShots().size(), 1u) << "paused with the source";
    source->unPause();
    engine->runFrame();
    EXPECT_TRUE(source->oneShots().empty());
    EXPECT_TRUE(source->isPlaying()) << "one-shots leave the clip alone";

    source->stop();
    source->playOneShot({"click"});
    EXPECT_FALSE(source->isPlaying()) << "one-shots do not count as playing the clip";
}

TEST_F(AudioSourceTest, PlayNeedsAClip) {
    source->clip = {};
    source->play();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, AudibleVolumeCombinesVolumeMuteAndListener) {
    struct Case {
        float volume, listener;
        bool mute;
        float want;
    };
    // The expected value is the volume held within 0..1 times the listener's volume, or zero when
    // muted: 0.5 x 0.5 = 0.25, while 2 counts as 1 and -1 as 0.
    const Case cases[] = {
        {1, 1, false, 1}, {0.65f, 1, false, 0.65f}, {0.5f, 0.5f, false, 0.25f}, {1, 0, false, 0},
        {1, 1, true, 0},  {2, 1, false, 1},         {-1, 1, false, 0},
    };
    for (const Case& c : cases) {
        source->volume = c.volume;
        source->mute = c.mute;
        Audio::of(*engine).setListenerVolume(c.listener);
        EXPECT_FLOAT_EQ(source->audibleVolume(), c.want)
            << c.volume << " x " << c.listener << " mute " << c.mute;
    }
}

TEST_F(AudioSourceTest, RegisteredOperationsDriveThePlayer) {
    // Operations are called by their registered names. The result is asserted first, since the
    // state checked afterwards means little if the call was not carried out.
    ASSERT_TRUE(source->invoke("Play"));
    EXPECT_TRUE(source->isPlaying());
    ASSERT_TRUE(source->invoke("Pause"));
    EXPECT_TRUE(source->isPaused());
    ASSERT_TRUE(source->invoke("UnPause"));
    EXPECT_TRUE(source->isPlaying());
    ASSERT_TRUE(source->invoke("Stop"));
    EXPECT_FALSE(source->isPlaying());
}

}  // namespace
}  // namespace ts
