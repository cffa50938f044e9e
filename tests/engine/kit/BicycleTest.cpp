#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "engine/core/Engine.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/TypeRegistry.h"
#include "engine/kit/Bicycle.h"
#include "engine/kit/Checkpoint.h"
#include "engine/kit/ControlHub.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/Track.h"

namespace ts {
namespace {

constexpr float kTurn = 2 * std::numbers::pi_v<float>;

// Counts the contacts its object gets, by the other side's name.
class Counter : public Component {
  public:
    int touches = 0, entries = 0;
    std::string lastOther;

  protected:
    void onTouch(const Contact& c) override {
        ++touches;
        lastOther = c.other->name();
    }
    void onEnter(const Contact& c) override {
        ++entries;
        lastOther = c.other->name();
    }
};

// The kit's control hub, a flat track along the world's z axis and a bicycle on it; every frame
// is one 0.02 s physics step.
class Riding : public ::testing::Test {
  protected:
    Riding() : engine(options()) {
        hub = &engine.createObject(ControlHub::kObjectName).add<ControlHub>();
        SceneObject& t = engine.createObject("Track");
        track = &t.add<Track>();
        track->drawn = false;
        track->profile = {{-100, 0}, {600, 0}};
        bikeObject = &engine.createObject(Bicycle::kBodyName);
        bikeObject->setTag(Bicycle::kBodyTag);
        bike = &bikeObject->add<Bicycle>();
        bike->onCrash.addListener([this] { ++crashEvents; });
        bike->onLanding.addListener([this] {
            ++landings;
            hardestLanding = std::max(hardestLanding, bike->landingSpeed);
        });
        bike->onSkid.addListener([this] { ++skids; });
        bike->onStunt.addListener([this] { ++stuntEvents; });
        bike->onPutBack.addListener([this] { ++putBacks; });
        engine.runFrame();
    }
    static Engine::Options options() {
        Engine::Options o;
        o.realDelta = 0.02;
        return o;
    }
    void seconds(double s) { engine.runFrames(static_cast<int>(std::lround(s / 0.02))); }
    float along() const { return bike->planePosition().x; }

    Engine engine;
    ControlHub* hub;
    Track* track;
    SceneObject* bikeObject;
    Bicycle* bike;
    int crashEvents = 0, landings = 0, skids = 0, stuntEvents = 0, putBacks = 0;
    float hardestLanding = 0;
};

TEST_F(Riding, PedallingRidesForwardUpToTopSpeedAndTheReverseSwitchBackwards) {
    ASSERT_TRUE(bike->riding());
    ASSERT_EQ(bike->controls.get(), hub) << "found on \"gameScenario\" at start";
    hub->vertical = 1;
    seconds(6);
    // The push fades towards the top speed: close to it, never a wall everyone hits at once.
    EXPECT_GT(bike->currentSpeed(), 0.85f * bike->topSpeed);
    EXPECT_LT(bike->currentSpeed(), bike->topSpeed);
    EXPECT_NEAR(bike->speed, bike->currentSpeed(), 1e-4f);
    EXPECT_NEAR(bike->distance, along(), 1e-4f);
    EXPECT_GT(along(), 40);
    EXPECT_NEAR(bikeObject->transform().position().z, along(), 1e-3f) << "the route is the z axis";
    EXPECT_NEAR(bikeObject->transform().position().y, 0, 0.05f) << "on the ground";

    // Braking hard skids the rear tyre and stops the bicycle.
    hub->vertical = -1;
    seconds(5);
    EXPECT_NEAR(bike->currentSpeed(), 0, 0.1f);
    EXPECT_GE(skids, 1);
    const float stopped = along();

    bike->reversed = true;
    hub->vertical = 1;
    seconds(3);
    EXPECT_LT(bike->currentSpeed(), -0.5f * bike->tuning.reverseSpeed);
    EXPECT_LT(along(), stopped - 3) << "pedalling drives it backwards";
    EXPECT_EQ(bike->crashes, 0);
}

TEST_F(Riding, DownhillThePedalsCarryItPastTopSpeedInsteadOfBraking) {
    track->profile = {{-100, 0}, {0, 0}, {60, -18}, {200, -18}};
    track->object().setActive(false);
    track->object().setActive(true);
    bikeObject->transform().setPosition({0, 0, 0});
    hub->vertical = 1;
    float fastest = 0;
    for (int i = 0; i < 300; ++i) {
        engine.runFrame();
        fastest = std::max(fastest, bike->speed);
    }
    EXPECT_GT(fastest, bike->topSpeed + 2);
    EXPECT_EQ(bike->crashes, 0);
}

// What a player does with the keys at the start line, standing still: weight shift rocks a
// standing bicycle, so holding a lean for a moment and letting go never throws the rider over;
// a wheelie pulled for longer is brought down by leaning forward.
TEST_F(Riding, LeaningFromAStandstillDoesNotThrowTheRiderOver) {
    const struct {
        const char* what;
        float lean, leanSeconds, pedal, thenLean = 0;
    } cases[] = {
        {"pedal, lean back half a second", -1, 0.5f, 1},
        {"pedal, lean back a second, then forward", -1, 1.0f, 1, 1},
        {"pedal, lean forward two seconds", 1, 2, 1},
        {"standing, lean back two seconds", -1, 2, 0},
        {"standing, lean forward two seconds", 1, 2, 0},
    };
    for (const auto& c : cases) {
        bikeObject->transform().setPosition({0, 0, 0});
        engine.runFrame();
        const int before = bike->crashes;
        hub->vertical = c.pedal;
        hub->horizontal = c.lean;
        seconds(c.leanSeconds);
        hub->horizontal = c.thenLean;
        seconds(0.4);
        hub->horizontal = 0;
        seconds(3);
        EXPECT_EQ(bike->crashes, before) << c.what;
        EXPECT_TRUE(bike->wheelDown(false) && bike->wheelDown(true)) << c.what;
        hub->vertical = 0;
    }
}

TEST_F(Riding, WithoutInputItRollsToAStopAndStandsStillAtTimeScaleZero) {
    hub->vertical = 1;
    seconds(2);
    hub->vertical = 0;
    const float coasting = bike->currentSpeed();
    seconds(2);
    EXPECT_LT(bike->currentSpeed(), coasting) << "the tyres roll with a little resistance";
    EXPECT_GT(bike->currentSpeed(), 0);

    hub->vertical = 1;
    engine.clock().setTimeScale(0);
    engine.runFrame();
    const Vec3 before = bikeObject->transform().position();
    engine.runFrames(20);
    EXPECT_EQ(bikeObject->transform().position(), before);
}

TEST_F(Riding, ASwitchedOffControlHubHoldsTheRiderStill) {
    hub->vertical = 1;
    hub->object().setActive(false);
    seconds(2);
    EXPECT_NEAR(along(), 0, 0.05f);
    hub->object().setActive(true);
    seconds(2);
    EXPECT_GT(along(), 3);
}

TEST_F(Riding, CodeThatMovesTheBicyclePutsItThereAtRestOnTheGround) {
    hub->vertical = 1;
    seconds(3);
    hub->vertical = 0;
    // A marker a little inside the ground still puts the rider on top of it.
    bikeObject->transform().setPosition({0, -0.2f, 50});
    engine.runFrame();
    EXPECT_NEAR(along(), 50, 0.05f);
    EXPECT_NEAR(bike->planePosition().y, 0, 0.05f);
    EXPECT_NEAR(bike->currentSpeed(), 0, 0.05f);
    seconds(1);
    EXPECT_NEAR(along(), 50, 0.05f) << "at rest";
    EXPECT_EQ(bike->crashes, 0);
}

TEST_F(Riding, AHeadHittingSomethingIsACrashAndTheRiderIsPutBackAtTheStartASecondLater) {
    // A bar across the route, low enough for the head but above everything else.
    SceneObject& bar = engine.createObject("Bar");
    bar.transform().setPosition({0, 1.965f, 20});
    bar.add<BoxCollider>().size = {6, 1.27f, 0.4f};
    hub->vertical = 1;
    int frames = 0;
    while (!bike->crashed && ++frames < 500) engine.runFrame();
    ASSERT_TRUE(bike->crashed);
    EXPECT_EQ(bike->crashes, 1);
    EXPECT_EQ(crashEvents, 1);
    const float crashedAt = along();
    EXPECT_NEAR(crashedAt, 20, 1.5f);

    seconds(bike->tuning.crashSeconds - 0.1);
    EXPECT_TRUE(bike->crashed) << "the pedals do nothing while lying";
    frames = 0;
    while (bike->crashed && ++frames < 20) engine.runFrame();
    EXPECT_FALSE(bike->crashed);
    EXPECT_EQ(bike->crashes, 1);
    EXPECT_EQ(putBacks, 1);
    EXPECT_NEAR(along(), 0, 0.3f) << "no checkpoint passed: where the ride started";
    EXPECT_NEAR(bike->currentSpeed(), 0, 0.2f) << "put back at rest";
    EXPECT_NEAR(bike->pitch(), 0, 0.05f);
}

// A course whose hard part is a kicker too steep to climb from a standstill, with a checkpoint
// gate halfway up its run-in slope and a second one further back: the rider always stands again
// at the furthest gate passed, on the level ground before the slope, never on a face.
TEST_F(Riding, PutBacksStandAtTheFurthestCheckpointOnLevelGround) {
    track->profile = {{-100, 0}, {10, 0},        {16, 1.2f}, {30, 1.2f},
                      {33, 3},   {33.05f, 1.2f}, {200, 1.2f}};
    track->object().setActive(false);
    track->object().setActive(true);
    auto gate = [this](const char* name, float z, float y) -> Checkpoint& {
        SceneObject& o = engine.createObject(name);
        o.transform().setPosition({0, y + 1, z});
        auto& box = o.add<BoxCollider>();
        box.trigger = true;
        box.size = {4, 2, 0.4f};
        return o.add<Checkpoint>();
    };
    Checkpoint& first = gate("First", 5, 0);
    Checkpoint& second = gate("Second", 14, 0.8f);
    bikeObject->transform().setPosition({0, 0, 0});
    hub->vertical = 1;
    seconds(5);
    EXPECT_TRUE(first.passed && second.passed);
    // Lying down as after a crash, in the middle of the upper flat.
    bikeObject->transform().setPosition({0, 1.2f, 25});
    engine.runFrame();
    // Code moving the bicycle started a new ride: the gates of the old one are forgotten...
    hub->vertical = -1;
    seconds(Bicycle::kCallSeconds + 0.2);
    EXPECT_EQ(putBacks, 1) << "holding the brake at a standstill calls a put-back";
    EXPECT_NEAR(along(), 25, 0.3f) << "...so it stands where the ride started";

    // Ride back through both gates from the start; a crash then goes to the second one, on the
    // level ground before the slope it stands on.
    bikeObject->transform().setPosition({0, 0, 0});
    hub->vertical = 1;
    seconds(4);
    ASSERT_GT(along(), 16);
    hub->vertical = 0;
    bike->crashed = true;  // as if lying after a crash
    seconds(bike->tuning.crashSeconds + 0.1);
    EXPECT_FALSE(bike->crashed);
    EXPECT_LE(along(), 10.1f);
    EXPECT_GT(along(), 8);
    EXPECT_NEAR(bike->pitch(), 0, 0.05f) << "upright on level ground";
    EXPECT_EQ(bike->crashes, 0);
}

TEST_F(Riding, HoldingTheFrontUpCountsAWheelie) {
    // Pedal while the nose is low, lean to hold it about 25 degrees up: a rider's wheelie.
    for (int i = 0; i < 200; ++i) {
        const float up = bike->pitch();
        hub->vertical = up > 0.45f ? 0.f : 1.f;
        hub->horizontal = std::clamp(3 * (up - 0.45f) + 0.8f * bike->pitchRate(), -1.f, 1.f);
        engine.runFrame();
    }
    EXPECT_TRUE(bike->wheelDown(false));
    EXPECT_FALSE(bike->wheelDown(true));
    EXPECT_EQ(bike->wheelies, 1) << "one long wheelie is one stunt";
    EXPECT_EQ(bike->stunts(), 1);
    EXPECT_EQ(stuntEvents, 1);
    EXPECT_EQ(bike->crashes, 0);
}

TEST_F(Riding, AFullTurnInTheAirIsAFlipCountedAtTheLanding) {
    bikeObject->transform().setPosition({0, 15, 10});
    engine.runFrame();
    EXPECT_FALSE(bike->wheelDown(false) || bike->wheelDown(true));
    // Lean back until nearly round, then bring the frame level with the ground.
    for (int i = 0; i < 200; ++i) {
        const float a = bike->pitch();
        hub->horizontal = a < kTurn - 0.5f
                              ? -1.f
                              : std::clamp(3 * (a - kTurn) + 0.6f * bike->pitchRate(), -1.f, 1.f);
        engine.runFrame();
    }
    EXPECT_EQ(bike->flips, 1);
    EXPECT_EQ(bike->stunt, "Backflip");
    EXPECT_EQ(bike->stuntFlips, 1);
    EXPECT_GT(hardestLanding, 12) << "falling from 15 m";
    EXPECT_EQ(bike->crashes, 0);
    EXPECT_GE(landings, 1);
    EXPECT_GE(stuntEvents, 1);
    EXPECT_TRUE(bike->wheelDown(false) && bike->wheelDown(true));
}

TEST_F(Riding, EveryPartOfTheBicycleMeetsTheTrackAsItsBodyObject) {
    SceneObject& coin = engine.createObject("Coin");
    coin.transform().setPosition({0, 1, 12});
    auto& volume = coin.add<SphereCollider>();
    volume.trigger = true;
    volume.radius = 0.5f;
    auto& heard = coin.add<Counter>();
    SceneObject& line = engine.createObject("Line");
    line.transform().setPosition({0, 0.02f, 25});
    line.add<BoxCollider>().size = {6, 0.04f, 1};
    auto& touched = line.add<Counter>();
    // A collider on the bicycle's own object is the bicycle's business: it adds no body.
    bikeObject->add<BoxCollider>().size = {0.5f, 1.4f, 1.8f};
    hub->vertical = 1;
    seconds(6);
    EXPECT_EQ(heard.entries, 1) << "frame, rider and wheels enter as one";
    EXPECT_EQ(heard.lastOther, Bicycle::kBodyName);
    EXPECT_GE(touched.touches, 1) << "a wheel rolling over it (each time it comes down on it)";
    EXPECT_EQ(touched.lastOther, Bicycle::kBodyName);
    // Track, coin, line, and the bicycle's frame and two wheels.
    EXPECT_EQ(PhysicsWorld::of(engine).bodyCount(), 6);
}

TEST_F(Riding, UnusableTuningIsBroughtIntoRange) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    bike->tuning.wheelRadius = -3;
    bike->tuning.frameMass = nan;
    bike->tuning.pedalTorque = 1e9f;
    bike->topSpeed = nan;
    // Leaving and joining the world again builds it from the new tuning.
    bikeObject->setActive(false);
    bikeObject->setActive(true);
    hub->vertical = 1;
    seconds(3);
    const Vec3 p = bikeObject->transform().position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    EXPECT_GT(along(), 1);
}

// A route that turns a quarter to the right (from +z towards +x) on a 25 m radius.
TEST(RidingACurve, TheBicycleFollowsTheRouteHeadsAlongItAndLeansIntoTheBend) {
    Engine::Options o;
    o.realDelta = 0.02;
    Engine engine(std::move(o));
    ControlHub& hub = engine.createObject(ControlHub::kObjectName).add<ControlHub>();
    SceneObject& t = engine.createObject("Track");
    t.transform().setPosition({5, 2, 0});
    Track& track = t.add<Track>();
    track.drawn = false;
    track.path.push_back({0, 0, -20});
    for (int i = 0; i <= 12; ++i) {
        const float a = static_cast<float>(i) / 12 * kTurn / 4;
        track.path.push_back({25 - 25 * std::cos(a), 0, 25 * std::sin(a)});
    }
    track.path.push_back({60, 0, 25});
    track.profile = {{-10, 0}, {200, 0}};
    SceneObject& b = engine.createObject(Bicycle::kBodyName);
    b.transform().setPosition({5, 2, -18});
    Bicycle& bike = b.add<Bicycle>();
    SceneObject& wheel = b.adoptChild(std::make_unique<SceneObject>(engine, "FrontWheel"));
    bike.frontWheel = &wheel;
    hub.vertical = 1;
    engine.runFrame();
    const TrackPath& route = PhysicsWorld::of(engine).route();
    ASSERT_TRUE(bike.riding());
    EXPECT_NEAR(bike.planePosition().x, 2, 0.05f) << "the marker lies 2 m along the route";

    float mostLean = 0;
    for (int i = 0; i < 1000 && bike.planePosition().x < route.length(); ++i) {
        engine.runFrame();
        const float s = bike.planePosition().x;
        const Vec3 at = b.transform().position();
        const Vec3 onRoute = route.toWorld(s, 2);
        ASSERT_NEAR((at - onRoute).length(), 0, 0.05f) << "at " << s;
        const float yaw = b.transform().eulerAngles().y;
        const float off = std::remainder(yaw - route.headingDegrees(s), 360.f);
        ASSERT_NEAR(off, 0, 2.f) << "heading at " << s;
        // Leaning into a right turn tips the bicycle's top towards the inside, its own right.
        const Vec3 up = b.transform().up();
        const Vec3 inside = route.tangent(s).cross({0, -1, 0});
        const float lean = up.dot(inside);
        if (route.curvature(s) > 0.02f && s > 30) {
            EXPECT_GT(lean, 0.05f) << "in the bend at " << s;
        }
        mostLean = std::max(mostLean, lean);
        // The wheel's look sits at the front hub.
        ASSERT_NEAR(wheel.transform().localPosition().z, bike.tuning.wheelBase / 2, 0.02f);
    }
    EXPECT_GT(mostLean, 0.1f);
    EXPECT_LT(
        std::abs(b.transform().up().dot(route.tangent(bike.planePosition().x).cross({0, -1, 0}))),
        0.05f)
        << "upright again on the straight after the bend";
}

TEST(RidingWithoutATrack, RollsAlongItsForwardAxisByInputAndDirection) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Engine::Options o;
    o.realDelta = 0.02;
    Engine engine(std::move(o));
    ControlHub& hub = engine.createObject(ControlHub::kObjectName).add<ControlHub>();
    SceneObject& b = engine.createObject(Bicycle::kBodyName);
    b.transform().setEulerAngles({0, 90, 0});
    Bicycle& bike = b.add<Bicycle>();
    bike.topSpeed = 5;
    const struct {
        float vertical;
        bool reversed;
        float metresPerSecond;  // along the bicycle's forward axis (+x here)
    } cases[] = {
        {1, false, 5}, {0.5f, false, 2.5f}, {0, false, 0}, {-1, false, -5},
        {1, true, -5}, {-1, true, 5},       {3, false, 5}, {nan, false, 0},
    };
    engine.runFrame();
    EXPECT_FALSE(bike.riding());
    for (const auto& c : cases) {
        hub.vertical = c.vertical;
        bike.reversed = c.reversed;
        const Vec3 before = b.transform().position();
        engine.runFrames(50);
        const Vec3 moved = b.transform().position() - before;
        EXPECT_NEAR(moved.x, c.metresPerSecond, 1e-3f) << c.vertical << " " << c.reversed;
        EXPECT_NEAR(moved.z, 0.f, 1e-3f);
    }
}

TEST(KitTypes, RegisterTheFieldsScenesAndScriptsSet) {
    const struct {
        const char* type;
        std::vector<std::string> fields;
    } cases[] = {
        {"Bicycle",
         {"reversed",  "topSpeed", "controls", "tuning",    "frontWheel", "rearWheel",   "onCrash",
          "onLanding", "onSkid",   "onStunt",  "onPutBack", "distance",   "speed",       "crashes",
          "wheelies",  "flips",    "crashed",  "stunt",     "stuntFlips", "landingSpeed"}},
        {"ControlHub",
         {"vertical", "horizontal", "pedal", "brake", "leanBack", "leanForward", "keyboard"}},
        {"RidingBot", {"bicycle", "pedal"}},
    };
    for (const auto& c : cases) {
        const TypeInfo* info = TypeRegistry::global().find(std::string_view(c.type));
        ASSERT_NE(info, nullptr) << c.type;
        std::vector<std::string> names;
        for (auto& f : info->fields) names.push_back(f.name);
        EXPECT_EQ(names, c.fields) << c.type;
    }
}

}  // namespace
}  // namespace ts
