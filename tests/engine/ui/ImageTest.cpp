/*
 * Checks that an Image keeps its fill amount between 0 and 1 however the value arrives: through
 * setFillAmount, from a configured field, or by an operation called by name. Writing the field
 * directly skips the limit, which the tests use to set up their starting values.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"

namespace ts {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Infinities go to the nearer end, but NaN has no nearer end and leaves the earlier 0.5 in place.
TEST(Image, SetFillAmountHoldsWithinZeroToOne) {
    struct Case {
        float before, set, after;
    };
    const Case cases[] = {
        {0.5f, 0.25f, 0.25f}, {0.5f, 0.f, 0.f},  {0.5f, 1.f, 1.f},   {0.5f, -0.1f, 0.f},
        {0.5f, 1.006f, 1.f},  {0.5f, kInf, 1.f}, {0.5f, -kInf, 0.f}, {0.5f, kNaN, 0.5f},
    };
    Engine engine;
    Image& image = engine.createObject("Bar").add<Image>();
    for (const Case& c : cases) {
        image.fillAmount = c.before;
        image.setFillAmount(c.set);
        EXPECT_EQ(image.fillAmount, c.after) << "set " << c.set;
    }
}

TEST(Image, RepeatedSmallStepsReachExactlyOne) {
    // Loading bars add a fixed step each frame and stop when the amount reads exactly 1.
    Engine engine;
    Image& image = engine.createObject("Bar").add<Image>();
    image.fillAmount = 0;
    int frames = 0;
    // The frame limit ends the loop if the amount never reads exactly 1.
    while (image.fillAmount != 1.f && frames < 1000) {
        image.setFillAmount(image.fillAmount + 0.006f);
        ++frames;
    }
    // 166 steps of 0.006 give about 0.996; step 167 would pass 1 and is cut to exactly 1.
    EXPECT_EQ(frames, 167);
}

TEST(Image, ConfiguredAmountIsBroughtIntoRangeWhenCreated) {
    Engine engine;
    auto detached = std::make_unique<SceneObject>(engine, "Bar");
    Image& image = detached->add<Image>();
    // Set while the object is still outside the engine, as loaded data would be; install then
    // brings 3 down to 1.
    image.fillAmount = 3;
    engine.install(std::move(detached));
    EXPECT_EQ(image.fillAmount, 1.f);
}

TEST(Image, SetFillAmountIsABindableOperation) {
    Engine engine;
    Image& image = engine.createObject("Bar").add<Image>();
    ASSERT_TRUE(image.invoke("SetFillAmount", Arg{2.5f}));
    EXPECT_EQ(image.fillAmount, 1.f);
}

}  // namespace
}  // namespace ts
