/*
 * Lets the bot ride a bicycle over a course of obstacles and watches the result from outside. The
 * bot acts on the hub, the hub drives the bicycle, and the tests read the wheels, the crash count
 * and the touches of a block. A fixed frame time makes the ride the same length in frames on each
 * run. A second test checks what the bot leaves behind in the hub when it is switched off.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/kit/Bicycle.h"
#include "engine/kit/ControlHub.h"
#include "engine/kit/RidingBot.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Track.h"

namespace ts {
namespace {

class Touched : public Component {
  public:
    int touches = 0;

  protected:
    void onTouch(const Contact&) override { ++touches; }
};

// A course of the kinds the levels use: a kicker ramp before a block to jump, a hill, a table
// with a drop, bumps.
class BotCourse : public ::testing::Test {
  protected:
    BotCourse() : engine(options()) {
        hub = &engine.createObject(ControlHub::kObjectName).add<ControlHub>();
        Track& t = engine.createObject("Track").add<Track>();
        t.drawn = false;
        // Points are distance and height. The kicker climbs to 1.05 m at 24 m and falls to 0
        // within 6 cm, so the bicycle leaves it in flight and does not roll down its back.
        t.profile = {{-10, 0},   {20, 0},    {22, 0.3f}, {24, 1.05f}, {24.06f, 0}, {45, 0},
                     {52, 2.2f}, {59, 0},    {70, 0},    {73, 1.5f},  {80, 1.5f},  {80.1f, 0},
                     {95, 0},    {97, 0.4f}, {99, 0},    {101, 0.4f}, {103, 0},    {200, 0}};
        block = &engine.createObject("Block");
        // With a size of 0.8 m the block stands from 25.1 to 25.9 m along the course and 0.8 m
        // high, about a metre behind the kicker's lip.
        block->transform().setPosition({0, 0.4f, 25.5f});
        block->add<BoxCollider>().size = {2, 0.8f, 0.8f};
        touched = &block->add<Touched>();
        bike = &engine.createObject(Bicycle::kBodyName).add<Bicycle>();
        bot = &engine.createObject("Bot").add<RidingBot>();
    }
    static Engine::Options options() {
        Engine::Options o;
        o.realDelta = 1.0 / 60;
        return o;
    }
    Engine engine;
    ControlHub* hub;
    SceneObject* block;
    Touched* touched;
    Bicycle* bike;
    RidingBot* bot;
};

TEST_F(BotCourse, RidesTheCourseThroughWithoutACrashOnlyBySettingTheHub) {
    int airFrames = 0, inFlight = 0, pedalledInTheAir = 0;
    // 60 * 40 frames of 1/60 s give the bot 40 s. The goal of 150 m lies well before the end of
    // the profile at 200 m.
    for (int i = 0; i < 60 * 40 && bike->planePosition().x < 150; ++i) {
        engine.runFrame();
        const bool air = !bike->wheelDown(false) && !bike->wheelDown(true);
        airFrames += air;
        // Counts the frames of the current flight and falls back to 0 as soon as either wheel is
        // down.
        inFlight = air ? inFlight + 1 : 0;
        // The bot sees a take-off one step after it: from then on it stops pedalling.
        pedalledInTheAir += inFlight > 3 && hub->vertical > 0;
    }
    EXPECT_GE(bike->planePosition().x, 150);
    EXPECT_EQ(bike->crashes, 0);
    EXPECT_EQ(touched->touches, 0) << "jumped over the block";
    EXPECT_GT(airFrames, 20);
    EXPECT_EQ(pedalledInTheAir, 0);
    EXPECT_EQ(bot->bicycle.get(), bike) << "found on \"rigid_bike\"";
}

TEST_F(BotCourse, LetsGoOfTheControlsWhenSwitchedOff) {
    engine.runFrames(30);
    EXPECT_EQ(hub->vertical, 1);
    bot->setEnabled(false);
    // Checked without running a frame in between: disabling the bot must itself clear the hub, or
    // the last pedal input would stay held.
    EXPECT_EQ(hub->vertical, 0);
    EXPECT_EQ(hub->horizontal, 0);
    engine.runFrames(120);
    EXPECT_LT(bike->currentSpeed(), 3) << "coasting to a stop";
}

}  // namespace
}  // namespace ts
