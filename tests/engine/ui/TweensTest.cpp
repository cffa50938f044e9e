/*
 * Checks fill tweens on an image: their progress per frame, how they end and when the completion
 * callback runs. The fixture owns an engine with a fixed frame time and an image on a child
 * object. Tests start a fill through the engine's Tweens state, run whole frames and then compare
 * the fill amount and the completions counted so far.
 */
#include "engine/ui/Tweens.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Image.h"

namespace ts {
namespace {

// Quarter-second frames keep the sums of frame times exact.
struct TweensTest : ::testing::Test {
    // Declared first because the references below are initialised from it, and so that it is
    // destroyed after them.
    std::unique_ptr<Engine> engine = [] {
        Engine::Options options;
        options.realDelta = 0.25;
        return std::make_unique<Engine>(std::move(options));
    }();
    SceneObject& panel = engine->createObject("RewardBox");
    SceneObject& bar = engine->createObject("ProgressBar", &panel);
    Image& image = bar.add<Image>();
    Tweens& tweens = engine->state<Tweens>();
    int completions = 0;

    std::function<void()> countCompletion() {
        return [this] { ++completions; };
    }
};

TEST_F(TweensTest, FillsStepByStepAndCompletesOnce) {
    image.fillAmount = 0.25f;
    ASSERT_TRUE(tweens.fillTo(image, 0.75f, 1.5, countCompletion()));
    EXPECT_TRUE(tweens.isFilling(image));
    EXPECT_EQ(image.fillAmount, 0.25f) << "the first step comes with the next frame";

    // Frames are counted from the previous step, so the rows check after 1, 3, 5, 6 and 11 frames.
    // Each frame adds 0.5 / 6, which makes 0.5 after three. The last row shows that nothing moves
    // or completes again after the end.
    struct Step {
        int frames;
        float fill;
        int completions;
    };
    // 1.5 s are six frames.
    for (const Step s : {Step{1, 0.25f + 0.5f / 6, 0}, Step{2, 0.5f, 0},
                         Step{2, 0.25f + 0.5f * 5 / 6, 0}, Step{1, 0.75f, 1}, Step{5, 0.75f, 1}}) {
        engine->runFrames(s.frames);
        EXPECT_FLOAT_EQ(image.fillAmount, s.fill);
        EXPECT_EQ(completions, s.completions);
    }
    EXPECT_FALSE(tweens.isFilling(image));
}

TEST_F(TweensTest, RunsInScaledTime) {
    image.fillAmount = 0;
    tweens.fillTo(image, 1, 1, countCompletion());
    engine->runFrames(2);
    // Two of the four frames are done. At scale 0 the next 20 add nothing, and the two after the
    // restart finish the fill.
    engine->clock().setTimeScale(0);
    engine->runFrames(20);
    EXPECT_FLOAT_EQ(image.fillAmount, 0.5f);
    EXPECT_EQ(completions, 0);
    engine->clock().setTimeScale(1);
    engine->runFrames(2);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweensTest, DeactivationEndsItWhereItStands) {
    struct Case {
        const char* what;
        SceneObject* switched;
    };
    for (const Case c : {Case{"image object", &bar}, Case{"parent", &panel}}) {
        completions = 0;
        image.fillAmount = 0;
        ASSERT_TRUE(tweens.fillTo(image, 1, 1, countCompletion()));
        engine->runFrames(2);
        c.switched->setActive(false);
        // Checked before another frame runs: deactivation ends the fill at once, also when it is
        // the parent that is switched off.
        EXPECT_FALSE(tweens.isFilling(image)) << c.what;
        engine->runFrames(2);
        c.switched->setActive(true);
        // Eight frames would be enough for the whole four-frame fill, so a resumed tween would
        // show here.
        engine->runFrames(8);
        EXPECT_FLOAT_EQ(image.fillAmount, 0.5f) << c.what << ": not resumed";
        EXPECT_EQ(completions, 0) << c.what;
    }
}

TEST_F(TweensTest, DestroyingTheImageDropsTheCompletion) {
    // The fill would take two frames; running four shows that its callback is dropped, not just
    // late.
    tweens.fillTo(image, 0, 0.5, countCompletion());
    engine->destroy(bar);
    engine->runFrames(4);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweensTest, ANewFillReplacesTheRunningOne) {
    image.fillAmount = 0;
    std::vector<std::string> done;
    tweens.fillTo(image, 1, 1, [&] { done.push_back("first"); });
    engine->runFrames(2);
    // Starts at the 0.5 reached so far and needs two frames to get to 0, so one frame leaves 0.25.
    // The third fill then replaces it halfway, and only the third completes.
    tweens.fillTo(image, 0, 0.5, [&] { done.push_back("second"); });
    engine->runFrame();
    EXPECT_FLOAT_EQ(image.fillAmount, 0.25f) << "from where the first left it";
    tweens.fillTo(image, 1, 0.5, [&] { done.push_back("third"); });
    engine->runFrames(6);
    EXPECT_EQ(done, std::vector<std::string>{"third"});
    EXPECT_EQ(image.fillAmount, 1);
}

TEST_F(TweensTest, StopFillEndsWithoutCompletion) {
    image.fillAmount = 0;
    tweens.fillTo(image, 1, 1, countCompletion());
    engine->runFrame();
    tweens.stopFill(image);
    engine->runFrames(8);
    EXPECT_FLOAT_EQ(image.fillAmount, 0.25f);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweensTest, OddArgumentsStillEndWell) {
    struct Case {
        const char* what;
        float target;
        double seconds;
        float want;
    };
    // Durations of zero or less jump to the target on the next frame, and targets end within 0 to
    // 1. Two frames cover the 0.5 s of the longer rows.
    for (const Case c :
         {Case{"zero duration", 0.5f, 0, 0.5f}, Case{"negative duration", 0.5f, -3, 0.5f},
          Case{"target above 1", 4.f, 0.5, 1.f}, Case{"target below 0", -1.f, 0.5, 0.f}}) {
        completions = 0;
        image.fillAmount = 0.25f;
        ASSERT_TRUE(tweens.fillTo(image, c.target, c.seconds, countCompletion())) << c.what;
        engine->runFrames(2);
        EXPECT_FLOAT_EQ(image.fillAmount, c.want) << c.what;
        EXPECT_EQ(completions, 1) << c.what;
    }
}

TEST_F(TweensTest, CompletesTheNextFrameForZeroDurationNotAtOnce) {
    image.fillAmount = 0;
    tweens.fillTo(image, 1, 0, countCompletion());
    EXPECT_EQ(completions, 0);
    engine->runFrame();
    EXPECT_EQ(completions, 1);
}

TEST_F(TweensTest, DoesNotStartOnAnInactiveImage) {
    std::vector<std::string> lines;
    engine->log().addSink([&](std::string_view l) { lines.emplace_back(l); });
    bar.setActive(false);
    image.fillAmount = 0.5f;
    EXPECT_FALSE(tweens.fillTo(image, 1, 1, countCompletion()));
    // Activating the image later must not start the refused fill, so the amount stays at 0.5 and
    // the log has just the one line.
    bar.setActive(true);
    engine->runFrames(8);
    EXPECT_EQ(image.fillAmount, 0.5f);
    EXPECT_EQ(completions, 0);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "fill tween not started: \"/RewardBox/ProgressBar\" is inactive");
}

TEST_F(TweensTest, CompletionMayStartTheNextTween) {
    image.fillAmount = 0;
    tweens.fillTo(image, 0.5f, 0.5, [&] {
        ++completions;
        tweens.fillTo(image, 1, 0.5, countCompletion());
    });
    // The first fill completes on the second frame and its callback starts another on the same
    // image. Ending the first must therefore not remove the new one.
    engine->runFrames(2);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(tweens.isFilling(image));
    engine->runFrames(3);
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(image.fillAmount, 1.f);
}

}  // namespace
}  // namespace ts
