/*
 * Drives DesktopPointers with positions on the canvas, against a pedal button at x 100 to 200 and
 * a brake at x 300 to 400, both at y 100 to 200. down() ties a pointer to the button it lands on,
 * move() updates the pressed and hovered looks, and up() over that same button leaves a click for
 * the next engine frame. Clicks are therefore counted only after a frame has run. Panels,
 * full-screen ads and banners are then laid over the buttons to check that what lies in front
 * takes the press.
 */
#include <gtest/gtest.h>

#include "app/DesktopPointers.h"
#include "engine/adnet/AdNetwork.h"
#include "engine/adnet/AdRequest.h"
#include "engine/adnet/BannerView.h"
#include "engine/adnet/InterstitialAd.h"
#include "engine/core/Engine.h"
#include "engine/render/AdLayout.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasArea.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Toggle.h"

namespace ts {
namespace {

class DesktopPointersTest : public testing::Test {
  protected:
    void SetUp() override {
        // control() makes its objects children of this one, so the canvas has to exist before the
        // buttons.
        canvas = &engine.createObject("Canvas");
        canvas->add<Canvas>();
        pedal = &control("Pedal", {100, 100, 100, 100}).add<Button>();
        pedal->onClick.addListener([this] { ++pedalClicks; });
        brake = &control("Brake", {300, 100, 100, 100}).add<Button>();
        brake->onClick.addListener([this] { ++brakeClicks; });
    }
    SceneObject& control(const char* name, Rect r) {
        SceneObject& o = engine.createObject(name, canvas);
        Layout& l = o.add<Layout>();
        // With anchor and pivot both at {0, 0}, pos is the lower left corner of the control, so r
        // can be given directly in canvas coordinates.
        l.anchor = l.pivot = {0, 0};
        l.pos = {r.x, r.y};
        l.size = {r.width, r.height};
        // A Layout and an Image are enough to take a press: the Panel of a later test has nothing
        // more and still covers the pedal.
        o.add<Image>();
        return o;
    }

    Engine engine;
    SceneObject* canvas = nullptr;
    Button* pedal = nullptr;
    Button* brake = nullptr;
    int pedalClicks = 0, brakeClicks = 0;
    DesktopPointers pointers;
};

TEST_F(DesktopPointersTest, AHeldButtonIsPressedAndClicksInTheNextFrameWhenLetGoOverIt) {
    pointers.down(engine, DesktopPointers::kMouse, {150, 150});
    EXPECT_TRUE(pedal->pressed);
    EXPECT_FALSE(brake->pressed);
    engine.runFrame();
    EXPECT_TRUE(pedal->pressed) << "held across frames, as a hold button";
    // The pointer lifts 10 units away from where it went down. What counts is the button under it,
    // not the exact point.
    pointers.up(engine, DesktopPointers::kMouse, {160, 140});
    EXPECT_FALSE(pedal->pressed);
    EXPECT_EQ(pedalClicks, 0) << "the click waits for the frame";
    engine.runFrame();
    EXPECT_EQ(pedalClicks, 1);
    EXPECT_EQ(brakeClicks, 0);
}

TEST_F(DesktopPointersTest, SlidingOffLetsGoOfTheLookAndLiftingThereClicksNothing) {
    pointers.down(engine, DesktopPointers::kMouse, {150, 150});
    pointers.move(engine, DesktopPointers::kMouse, {350, 150});
    EXPECT_FALSE(pedal->pressed);
    EXPECT_FALSE(brake->pressed) << "a press belongs to the button it went down on";
    // The pointer still belongs to the pedal while it is elsewhere, so coming back presses it
    // again. Only where it lifts decides about the click.
    pointers.move(engine, DesktopPointers::kMouse, {150, 150});
    EXPECT_TRUE(pedal->pressed);
    pointers.move(engine, DesktopPointers::kMouse, {350, 150});
    pointers.up(engine, DesktopPointers::kMouse, {350, 150});
    engine.runFrame();
    EXPECT_EQ(pedalClicks + brakeClicks, 0);
}

TEST_F(DesktopPointersTest, TheMouseHoversTheClickableButtonUnderItAndFingersHoverNothing) {
    pointers.move(engine, DesktopPointers::kMouse, {150, 150});
    EXPECT_TRUE(pedal->hovered);
    pointers.move(engine, DesktopPointers::kMouse, {350, 150});
    EXPECT_FALSE(pedal->hovered) << "one button at a time";
    EXPECT_TRUE(brake->hovered);
    brake->interactable = false;
    // The hover is worked out again on a move, so the mouse moves by one unit after the brake is
    // disabled.
    pointers.move(engine, DesktopPointers::kMouse, {351, 150});
    EXPECT_FALSE(brake->hovered) << "a disabled button does not light up";
    pointers.move(engine, DesktopPointers::kMouse, {700, 600});
    EXPECT_FALSE(pedal->hovered || brake->hovered);

    pointers.move(engine, 1, {150, 150});
    EXPECT_FALSE(pedal->hovered) << "a finger only hovers while it presses";
    // Puts the hover back on the pedal, so that releaseAll() has something to clear although no
    // button is held.
    pointers.move(engine, DesktopPointers::kMouse, {150, 150});
    pointers.releaseAll();
    EXPECT_FALSE(pedal->hovered) << "the window lost the mouse";
}

TEST_F(DesktopPointersTest, TwoFingersHoldTwoButtonsAtOnce) {
    pointers.down(engine, 1, {150, 150});
    pointers.down(engine, 2, {350, 150});
    EXPECT_TRUE(pedal->pressed);
    EXPECT_TRUE(brake->pressed);
    // Finger 1 lifts over its button and earns a click, while finger 2 is dropped by releaseAll()
    // and earns none. The counts of 1 and 0 after the same frame tell the two ways of ending a
    // press apart.
    pointers.up(engine, 1, {150, 150});
    EXPECT_FALSE(pedal->pressed);
    EXPECT_TRUE(brake->pressed);
    pointers.releaseAll();
    EXPECT_FALSE(brake->pressed);
    EXPECT_EQ(pointers.held(), 0u);
    engine.runFrame();
    EXPECT_EQ(pedalClicks, 1);
    EXPECT_EQ(brakeClicks, 0) << "letting go on focus loss clicks nothing";
}

TEST_F(DesktopPointersTest, PanelsInFrontAndDisabledButtonsTakeNoPress) {
    brake->interactable = false;
    pointers.down(engine, DesktopPointers::kMouse, {350, 150});
    EXPECT_FALSE(brake->pressed);
    pointers.up(engine, DesktopPointers::kMouse, {350, 150});

    // Created after both buttons under the same canvas, the panel lies in front of them, and its
    // rectangle covers them both.
    control("Panel", {0, 0, 1280, 720});
    pointers.down(engine, DesktopPointers::kMouse, {150, 150});
    EXPECT_FALSE(pedal->pressed);
    pointers.up(engine, DesktopPointers::kMouse, {150, 150});
    engine.runFrame();
    EXPECT_EQ(pedalClicks + brakeClicks, 0);
}

TEST_F(DesktopPointersTest, AToggleFlipsOnClick) {
    Toggle& sound = control("Sound", {600, 100, 80, 80}).add<Toggle>();
    pointers.down(engine, DesktopPointers::kMouse, {640, 140});
    pointers.up(engine, DesktopPointers::kMouse, {640, 140});
    engine.runFrame();
    EXPECT_TRUE(sound.isOn);
}

TEST_F(DesktopPointersTest, AButtonRemovedWhileHeldIsForgottenSafely) {
    pointers.down(engine, DesktopPointers::kMouse, {150, 150});
    engine.destroy(pedal->object());
    engine.runFrame();
    // The button is gone by now and the pedal pointer must not be used again, so the test reads
    // only the click count. The mouse is still down from before, and both calls have to cope with
    // a press whose button no longer exists.
    pointers.move(engine, DesktopPointers::kMouse, {150, 150});
    pointers.up(engine, DesktopPointers::kMouse, {150, 150});
    engine.runFrame();
    EXPECT_EQ(pedalClicks, 0);
}

TEST_F(DesktopPointersTest, AFullScreenAdTakesEveryPressAndItsCloseBoxClosesIt) {
    AdNetwork& ads = engine.state<AdNetwork>();
    // Without latency the requested ad arrives within the two frames run below, so show() has an
    // ad to put up.
    ads.setLatency(0);
    auto ad = InterstitialAd::create(ads, "interstitial-unit");
    ad->load(AdRequest{});
    engine.runFrames(2);
    ad->show();
    ASSERT_TRUE(ads.showing());

    pointers.down(engine, DesktopPointers::kMouse, {150, 150});
    EXPECT_FALSE(pedal->pressed) << "the game lies under the ad";
    pointers.up(engine, DesktopPointers::kMouse, {150, 150});
    engine.runFrame();
    EXPECT_EQ(pedalClicks, 0);
    EXPECT_TRUE(ads.showing());

    // On a phone's wider canvas the ad is laid out in its middle: the close box moves along.
    engine.state<CanvasArea>().rect = CanvasArea::forOutput(2340, 1080);
    // closeBox() is given for the reference canvas. The offset is how far that canvas is shifted
    // inside the wider one, and adding it gives the point where the box really lies.
    const Vec2 close = AdLayout::closeBox().center() +
                       CanvasArea::referenceOffset(engine.state<CanvasArea>().rect);
    pointers.down(engine, DesktopPointers::kMouse, AdLayout::closeBox().center());
    pointers.up(engine, DesktopPointers::kMouse, AdLayout::closeBox().center());
    engine.runFrame();
    EXPECT_TRUE(ads.showing()) << "where the close box would be on the reference canvas";
    pointers.down(engine, DesktopPointers::kMouse, close);
    pointers.up(engine, DesktopPointers::kMouse, close);
    engine.runFrame();
    EXPECT_FALSE(ads.showing());
}

TEST_F(DesktopPointersTest, ABannerLiesOverTheCanvasAndOpensWhenTapped) {
    AdNetwork& ads = engine.state<AdNetwork>();
    ads.setLatency(0);
    auto banner =
        BannerView::create(ads, "banner-unit", AdSize::custom(100, 80), AdPosition::BottomLeft);
    int opened = 0;
    banner->onOpened.subscribe([&] { ++opened; });
    banner->load(AdRequest{});
    engine.runFrames(2);
    ASSERT_TRUE(banner->isLoaded());
    // 100 x 80 dp at the lower left: canvas 0..200 by 0..160, over the pedal at 100..200.
    pointers.down(engine, DesktopPointers::kMouse, {150, 130});
    // The point {150, 130} lies inside the banner, which reaches up to 160, and inside the pedal,
    // which starts at 100. The outcome therefore tells which of the two is in front.
    EXPECT_FALSE(pedal->pressed);
    pointers.up(engine, DesktopPointers::kMouse, {150, 130});
    engine.runFrames(2);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(pedalClicks, 0);

    banner->hide();
    pointers.down(engine, DesktopPointers::kMouse, {150, 130});
    EXPECT_TRUE(pedal->pressed) << "a hidden banner is not there";
}

}  // namespace
}  // namespace ts
