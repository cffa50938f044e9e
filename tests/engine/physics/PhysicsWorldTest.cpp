/*
 * Runs the physics world through whole engine frames and checks what objects, contacts and ground
 * queries show afterwards. Colliders and rigid bodies on scene objects become bodies of a flat
 * Box2D world, whose plane is spanned by the distance along a route and the height. Each step
 * writes poses back to the objects and then reports contacts to their components. Tests place
 * objects, run frames and look at transforms, contact logs, the body count or the ground below a
 * point. Without a curved track the route is the world z axis, so x merely moves things sideways.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ColliderOptions.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/Track.h"
#include "engine/physics/RigidBody.h"

namespace ts {
namespace {

// Writes down every contact its object gets, and how the world stood when it came.
class ContactLog : public Component {
  public:
    struct Entry {
        bool enter;
        // A copy of the name, so the entry stays readable after the other object has been
        // destroyed.
        std::string other;
        Vec3 point, normal;
        bool worldLocked;
    };
    std::vector<Entry> entries;
    // Optional hook run inside the contact, where a test can destroy or create objects; left
    // empty, contacts are just logged.
    std::function<void(const Contact&)> react;

    int count(bool enter) const {
        int n = 0;
        for (auto& e : entries) n += e.enter == enter;
        return n;
    }

  protected:
    void onTouch(const Contact& c) override { note(false, c); }
    void onEnter(const Contact& c) override { note(true, c); }

  private:
    void note(bool enter, const Contact& c) {
        // Box2D is locked during its step and refuses to create or destroy bodies then. The flag
        // thus shows whether the contact came after the step.
        entries.push_back({enter, c.other ? c.other->name() : "", c.point, c.normal,
                           PhysicsWorld::of(engine()).box2d().IsLocked()});
        // Runs after the entry is stored, so the contact is logged whatever the reaction does to
        // the objects.
        if (react) react(c);
    }
};

// Every frame is one 0.02 s physics step.
class PhysicsWorldTest : public ::testing::Test {
  protected:
    PhysicsWorldTest() : engine(options()) {}
    static Engine::Options options() {
        Engine::Options o;
        // Tests count time in frames: 50 of them are one second.
        o.realDelta = 0.02;
        return o;
    }
    // Asked for on each call and not kept, since loading a scene starts a fresh world.
    PhysicsWorld& world() { return PhysicsWorld::of(engine); }

    /// A fixed 10 m square slab whose top is at `top`.
    SceneObject& floor(float top = 0, const char* name = "Floor") {
        SceneObject& f = engine.createObject(name);
        // The slab is 1 m thick, so its centre sits half a metre below the top.
        f.transform().setPosition({0, top - 0.5f, 0});
        f.add<BoxCollider>().size = {10, 1, 10};
        return f;
    }
    /// A falling ball of radius 0.25 m at `at`.
    SceneObject& ball(Vec3 at, const char* name = "Ball") {
        SceneObject& b = engine.createObject(name);
        b.transform().setPosition(at);
        b.add<RigidBody>();
        b.add<SphereCollider>().radius = 0.25f;
        return b;
    }

    Engine engine;
};

TEST_F(PhysicsWorldTest, ABodyTouchingAColliderIsReportedToBothOnceAfterTheStep) {
    SceneObject& f = floor();
    auto& floorLog = f.add<ContactLog>();
    SceneObject& b = ball({0, 2, 0});
    auto& ballLog = b.add<ContactLog>();
    // Checked inside the contact: the step is over and the ball's pose written back.
    float ballHeightAtTouch = -1;
    // Stays at -1 if no contact comes, which the check below would notice.
    floorLog.react = [&](const Contact&) { ballHeightAtTouch = b.transform().position().y; };
    engine.runFrames(150);

    ASSERT_EQ(floorLog.entries.size(), 1u) << "a resting ball keeps touching: one report";
    ASSERT_EQ(ballLog.entries.size(), 1u);
    const auto& onFloor = floorLog.entries[0];
    EXPECT_FALSE(onFloor.enter);
    EXPECT_EQ(onFloor.other, "Ball");
    EXPECT_FALSE(onFloor.worldLocked);
    // The ball's centre is one radius above the floor. A pose from before the step would still
    // show it higher up.
    EXPECT_NEAR(ballHeightAtTouch, 0.25f, 0.05f);
    EXPECT_NEAR(onFloor.point.y, 0, 0.05f);
    EXPECT_NEAR(onFloor.normal.y, -1, 1e-3f) << "from the ball towards the floor";
    EXPECT_EQ(ballLog.entries[0].other, "Floor");
    EXPECT_NEAR(ballLog.entries[0].normal.y, 1, 1e-3f);
    EXPECT_NEAR(b.transform().position().y, 0.25f, 0.02f) << "the ball rests on the floor";
    EXPECT_NEAR(b.get<RigidBody>()->velocity.y, 0, 0.05f);
}

TEST_F(PhysicsWorldTest, TriggerVolumesReportEachEnteringObjectOnceAndBlockNothing) {
    floor();
    SceneObject& gate = engine.createObject("Gate");
    // The volume reaches from 1 to 2 m, so both balls start above it and fall through it to the
    // floor.
    gate.transform().setPosition({0, 1.5f, 0});
    auto& volume = gate.add<BoxCollider>();
    volume.trigger = true;
    volume.size = {2, 1, 2};
    auto& log = gate.add<ContactLog>();
    SceneObject& one = ball({0, 3, 0});
    auto& oneLog = one.add<ContactLog>();
    // An object of two shapes enters as one.
    SceneObject& two = ball({0.6f, 4, 0}, "TwoBalls");
    // Both spheres overlap the volume at about the same time; counted by shape, this object would
    // be reported twice.
    two.add<SphereCollider>().center = {0.3f, 0, 0};
    engine.runFrames(150);

    ASSERT_EQ(log.entries.size(), 2u);
    EXPECT_TRUE(log.entries[0].enter);
    EXPECT_EQ(log.entries[0].other, "Ball");
    EXPECT_EQ(log.entries[1].other, "TwoBalls");
    EXPECT_EQ(oneLog.count(true), 0) << "the entering side is not told";
    EXPECT_NEAR(one.transform().position().y, 0.25f, 0.02f) << "fell through onto the floor";
}

TEST_F(PhysicsWorldTest, ARemovedColliderStopsReportingAtOnceAndLetsBodiesThrough) {
    // Four ways to take a collider out of play. They differ in what still hears contacts for the
    // rest of the frame.
    enum class Removal { DestroyCollider, DisableCollider, DestroyObject, DeactivateObject };
    for (Removal how : {Removal::DestroyCollider, Removal::DisableCollider, Removal::DestroyObject,
                        Removal::DeactivateObject}) {
        // A new engine for each way, since the slab is gone after the first round.
        Engine e(options());
        SceneObject& f = e.createObject("Finish");
        f.transform().setPosition({0, -0.5f, 0});
        auto& box = f.add<BoxCollider>();
        box.size = {10, 1, 10};
        auto& log = f.add<ContactLog>();
        // Counted out here: the log goes with its object when that is destroyed.
        int reports = 0;
        log.react = [&](const Contact&) {
            ++reports;
            if (how == Removal::DestroyCollider) e.destroy(box);
            if (how == Removal::DisableCollider) box.setEnabled(false);
            if (how == Removal::DestroyObject) e.destroy(f);
            if (how == Removal::DeactivateObject) f.setActive(false);
        };
        // Two balls reach it in the same step; the second report comes after the removal.
        for (float x : {-1.f, 1.f}) {
            SceneObject& b = e.createObject("Ball");
            b.transform().setPosition({x, 1, 0});
            b.add<RigidBody>();
            b.add<SphereCollider>().radius = 0.25f;
        }
        // Starts 5 m above the other two, so it arrives after the slab has been taken away.
        SceneObject& late = e.createObject("Late");
        late.transform().setPosition({0, 6, 0});
        late.add<RigidBody>();
        late.add<SphereCollider>().radius = 0.25f;
        e.runFrames(100);
        // Destroying the object takes effect at the end of the frame, so its log still gets the
        // second ball's report. The other three ways silence it at once.
        const int expected = how == Removal::DestroyObject ? 2 : 1;
        EXPECT_EQ(reports, expected)
            << static_cast<int>(how) << ": a destroyed object still hears the rest of its frame";
        // The slab spans 0 to -1 m; a ball below -5 m has passed the place where it was.
        EXPECT_LT(late.transform().position().y, -5.f)
            << static_cast<int>(how) << ": nothing left to land on";
    }
}

TEST_F(PhysicsWorldTest, BodiesOfRemovedOrInactiveObjectsLeaveTheWorld) {
    SceneObject& f = floor();
    SceneObject& b = ball({0, 2, 0});
    // Bodies come into being while a frame runs, so the count is read after one.
    engine.runFrame();
    EXPECT_EQ(world().bodyCount(), 2);
    f.setActive(false);
    engine.runFrame();
    EXPECT_EQ(world().bodyCount(), 1);
    // Activating the object again has to build its body anew, not just unhide it.
    f.setActive(true);
    engine.runFrame();
    EXPECT_EQ(world().bodyCount(), 2);
    engine.destroy(b);
    engine.runFrame();  // removed at the end of this frame
    engine.runFrame();
    EXPECT_EQ(world().bodyCount(), 1);
    // A body with no collider has nothing to collide with: code keeps placing it.
    SceneObject& rig = engine.createObject("CameraRig");
    rig.add<RigidBody>();
    rig.transform().setPosition({0, 5, 0});
    engine.runFrames(20);
    // Compared exactly: with no collider, gravity must not move it at all, not even by a rounding
    // error.
    EXPECT_EQ(rig.transform().position(), (Vec3{0, 5, 0}));
    EXPECT_EQ(world().bodyCount(), 1);
}

TEST_F(PhysicsWorldTest, ReactionsMayDestroyAndCreateObjectsWithBodies) {
    SceneObject& f = floor();
    auto& log = f.add<ContactLog>();
    int served = 0;
    log.react = [&](const Contact& c) {
        // The ball that landed goes, a new one is dropped: both from inside the contact.
        engine.destroy(*c.other);
        // The first ball and the four dropped here make five landings; the fifth drops no
        // successor, so the chain ends with the floor alone.
        if (++served < 5) ball({0, 2, 0});
    };
    ball({0, 2, 0});
    // 8 s, enough for five falls from 2 m one after another.
    engine.runFrames(400);
    EXPECT_EQ(served, 5);
    EXPECT_EQ(world().bodyCount(), 1) << "only the floor is left";
}

TEST_F(PhysicsWorldTest, ASceneLoadStartsAFreshWorldAndKeptBodiesJoinIt) {
    // The builder runs on each load, so every "Drop" scene gets a floor of its own and none
    // carries over.
    engine.catalogue().add({"Drop", 0, {}, [](Engine& e) {
                                std::vector<std::unique_ptr<SceneObject>> roots;
                                auto f = std::make_unique<SceneObject>(e, "Floor");
                                f->transform().setPosition({0, -0.5f, 0});
                                f->add<BoxCollider>().size = {10, 1, 10};
                                roots.push_back(std::move(f));
                                return roots;
                            }});
    engine.loadScene("Drop");
    SceneObject& kept = ball({0, 1, 0}, "Kept");
    // Marked after the first load, so the second one takes this ball along and drops the other.
    engine.keepAcrossLoads(kept);
    ball({2, 1, 0}, "Goes");
    engine.runFrames(60);
    // The floor, the kept ball and the one that goes.
    EXPECT_EQ(world().bodyCount(), 3);
    EXPECT_NEAR(kept.transform().position().y, 0.25f, 0.02f);
    engine.loadScene("Drop");
    engine.runFrames(60);
    EXPECT_EQ(world().bodyCount(), 2) << "the new scene's floor and the kept ball";
    // The kept ball would fall if the new world had its body but not the new floor's.
    EXPECT_NEAR(kept.transform().position().y, 0.25f, 0.02f) << "resting on the new floor";
}

TEST_F(PhysicsWorldTest, ATrackIsGroundFromAboveAlongItsProfile) {
    SceneObject& t = engine.createObject("Track");
    // Heights in the profile are relative to the object, so its 1 m is added to each of them.
    t.transform().setPosition({0, 1, 0});
    auto& track = t.add<Track>();
    track.profile = {{0, 0}, {10, 0}, {20, 5}, {30, 5}};
    track.drawn = false;
    // 25 m along the route is the middle of the plateau from 20 to 30 m. Its surface is at 1 + 5 =
    // 6 m, and the ball's centre rests 0.25 m above that.
    SceneObject& b = ball({0, 9, 25});
    engine.runFrames(150);
    EXPECT_TRUE(world().hasTrack());
    EXPECT_NEAR(b.transform().position().y, 6.25f, 0.02f) << "on the plateau, 1 m up plus 5 m";

    const struct {
        float distance, height, slope;
    } cases[] = {{5, 1, 0}, {15, 3.5f, 0.5f}, {25, 6, 0}, {-5, -1, 0}};
    for (const auto& c : cases) {
        auto hit = world().groundBelow(c.distance, 50, 100);
        if (c.height < 0) {
            EXPECT_FALSE(hit.has_value()) << "no ground before the profile starts";
            continue;
        }
        ASSERT_TRUE(hit.has_value()) << c.distance;
        EXPECT_NEAR(hit->point.y, c.height, 1e-3f) << c.distance;
        // The normal of a line with slope s points along (-s, 1), so -x / y gives the slope back.
        EXPECT_NEAR(-hit->normal.x / hit->normal.y, c.slope, 1e-3f) << c.distance;
        EXPECT_NEAR(track.heightAt(c.distance), c.height, 1e-3f) << c.distance;
    }
    // From below, the profile lets things through: a ball thrown up under the plateau passes it.
    SceneObject& up = ball({0, 3, 25}, "Up");
    // One frame first, so the body exists before its velocity is set.
    engine.runFrame();
    up.get<RigidBody>()->velocity = {0, 12, 0};
    engine.runFrames(25);
    // Above 6.25 m, where a ball lies on the plateau, so it must have come up through the surface
    // at 6 m.
    EXPECT_GT(up.transform().position().y, 6.3f);
}

TEST_F(PhysicsWorldTest, ShapesAreLaidIntoThePlaneOfACurvedRoute) {
    SceneObject& t = engine.createObject("Track");
    auto& track = t.add<Track>();
    track.drawn = false;
    // 20 m north, then a right-angle turn to the east.
    track.path = {{0, 0, 0}, {0, 0, 20}, {20, 0, 40}, {40, 0, 40}};
    track.profile = {{-5, 0}, {80, 0}};
    // The route is worked out from the track while a frame runs, so it is read after this one.
    engine.runFrame();
    const TrackPath& route = world().route();
    // A slab standing across the route after the bend, with its top 2 m up.
    SceneObject& slab = engine.createObject("Slab");
    // 8 m before the end, on the last straight, which heads east. World z no longer tells the
    // distance there.
    const float at = route.length() - 8;
    // Centred at 1.5 m and 1 m high, which puts the top at 2 m.
    slab.transform().setPosition(route.toWorld(at, 1.5f));
    // Turning the slab to the route's heading lays its 6 m across the route and its 2 m along it.
    slab.transform().setEulerAngles({0, route.headingDegrees(at), 0});
    slab.add<BoxCollider>().size = {6, 1, 2};
    engine.runFrame();
    auto hit = world().groundBelow(at, 10, 20);
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->point.y, 2, 1e-3f);
    // The slab ends 1 m from its centre, so 1.5 m is past it. Searching 9 m down from 10 m stops
    // at a height of 1 m, before the track at 0 could answer instead.
    EXPECT_FALSE(world().groundBelow(at + 1.5f, 10, 9.f).has_value()) << "1 m deep along the route";
    // The way back from toWorld(): x is the distance along the route and y the height, whatever
    // the heading.
    const b2Vec2 p = world().toPlane(route.toWorld(at, 3));
    EXPECT_NEAR(p.x, at, 0.02f);
    EXPECT_NEAR(p.y, 3, 1e-5f);
}

TEST_F(PhysicsWorldTest, BoxesTurnedAboutTheRoutesNormalBecomeSlopes) {
    const struct {
        const char* what;
        Vec3 euler, size;
        // Top height at distances -1, 0 and +1 along the route (the world z axis).
        float top[3];
    } cases[] = {
        {"level", {0, 0, 0}, {4, 1, 6}, {0.5f, 0.5f, 0.5f}},
        // Pitched nose up by 20 degrees: the top rises along the route.
        {"ramp",
         {-20, 0, 0},
         {4, 0.2f, 8},
         {0.1f / std::cos(0.349f) - std::tan(0.349f), 0.1f / std::cos(0.349f),
          0.1f / std::cos(0.349f) + std::tan(0.349f)}},
        // Turned a quarter about the vertical: its x extent lies along the route.
        {"turned", {0, 90, 0}, {6, 2, 1}, {1, 1, 1}},
    };
    for (const auto& c : cases) {
        Engine e(options());
        SceneObject& o = e.createObject("Box");
        o.transform().setEulerAngles(c.euler);
        o.add<BoxCollider>().size = c.size;
        e.runFrame();
        for (int i = 0; i < 3; ++i) {
            // The indices 0, 1 and 2 stand for the distances -1, 0 and +1. For the turned box the
            // outer two hit just because its 6 m lie along the route; its other extent of 1 m
            // would end at 0.5.
            auto hit = PhysicsWorld::of(e).groundBelow(static_cast<float>(i - 1), 10, 20);
            ASSERT_TRUE(hit.has_value()) << c.what << " " << i;
            EXPECT_NEAR(hit->point.y, c.top[i], 2e-3f) << c.what << " at " << i - 1;
        }
    }
}

TEST_F(PhysicsWorldTest, BodiesFollowCodeThatMovesThemOrSetsTheirVelocity) {
    floor();
    // Placed at its resting height, so it has no fall to finish before it is moved.
    SceneObject& b = ball({0, 0.25f, 0});
    engine.runFrames(10);
    // Moved by code: the body is there from the next step on.
    b.transform().setPosition({0, 0.25f, 3});
    engine.runFrames(2);
    EXPECT_NEAR(b.transform().position().z, 3, 0.01f);
    // A velocity set by code.
    b.get<RigidBody>()->velocity = {0, 0, 2};
    engine.runFrame();
    // One step of 0.02 s at 2 m/s adds 0.04 m to the 3 m.
    EXPECT_NEAR(b.transform().position().z, 3.04f, 0.01f);

    SceneObject& k = engine.createObject("Lift");
    k.transform().setPosition({0, 2, -3});
    auto& kb = k.add<RigidBody>();
    // A kinematic body follows its velocity and ignores gravity and pushes, so 50 steps carry it
    // from 2 to 3 m.
    kb.isKinematic = true;
    kb.velocity = {0, 1, 0};
    k.add<BoxCollider>();
    engine.runFrames(50);
    EXPECT_NEAR(k.transform().position().y, 3, 0.01f) << "no gravity, one second at 1 m/s";

    SceneObject& heavy = engine.createObject("Crate");
    heavy.transform().setPosition({0, 3, 1});
    heavy.add<RigidBody>().freezeRotation = true;
    heavy.add<BoxCollider>().size = {1, 1, 1};
    engine.runFrames(100);
    EXPECT_NEAR(heavy.transform().position().y, 0.5f, 0.02f);
    // Exact equality is meant: with rotation frozen the landing may not tilt the crate at all.
    EXPECT_EQ(heavy.transform().rotation(), Quat{});
}

TEST_F(PhysicsWorldTest, PassThroughShapesReportTouchesAndHoldNothingUp) {
    SceneObject& line = engine.createObject("FinishLine");
    line.transform().setPosition({0, 1, 0});
    line.add<BoxCollider>().size = {6, 0.5f, 2};
    // Nothing is held up, as with a trigger volume, but the contact is reported as a touch and not
    // as an enter.
    line.add<ColliderOptions>().passThrough = true;
    auto& log = line.add<ContactLog>();
    floor();
    // The line reaches from 0.75 to 1.25 m, so the ball crosses it on its way to the floor.
    SceneObject& b = ball({0, 3, 0});
    engine.runFrames(150);
    // One report for the whole crossing, though the overlap lasts several steps.
    EXPECT_EQ(log.count(false), 1);
    EXPECT_NEAR(b.transform().position().y, 0.25f, 0.02f);
}

TEST_F(PhysicsWorldTest, ShapesPhysicsCannotUseAreClampedOrLeftOutWithoutStopping) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        Vec3 position, size;
        float radius;
        // Whether the object also gets a rigid body, so that odd shapes are tried on moving bodies
        // as well as on fixed ones.
        bool body;
    } cases[] = {
        {{0, 0, 0}, {0, 0, 0}, 0, false},     {{0, 1, 0}, {1e9f, 1, 1e9f}, 1e9f, true},
        {{0, 1e9f, 0}, {1, 1, 1}, 1, true},   {{0, 2, 3}, {1, -2, 0.001f}, -1, true},
        {{0, 2, 5}, {nan, 1, 1}, nan, false}, {{nan, 0, 0}, {1, 1, 1}, 1, true},
    };
    for (const auto& c : cases) {
        SceneObject& o = engine.createObject("Odd");
        o.transform().setPosition(c.position);
        if (c.body) o.add<RigidBody>();
        o.add<BoxCollider>().size = c.size;
        o.add<SphereCollider>().radius = c.radius;
    }
    const struct {
        std::vector<TrackPoint> profile;
        bool ground;
    } tracks[] = {
        {{{0, 0}}, false},
        {{{0, 0}, {0.001f, 0}, {0.002f, 0.001f}}, false},
        {{{0, 0}, {nan, 1}, {1e9f, 2}, {5, 0}}, true},
    };
    for (const auto& t : tracks) {
        Engine e(options());
        std::vector<std::string> said;
        // The sink is handed a view of the text, so the lines are copied to be read later.
        e.log().addSink([&said](std::string_view l) { said.emplace_back(l); });
        Track& track = e.createObject("Track").add<Track>();
        track.profile = t.profile;
        e.runFrames(3);
        EXPECT_EQ(PhysicsWorld::of(e).groundBelow(2.5f, 10, 20).has_value(), t.ground);
        // A track without usable ground is reported once, not again on each of the three frames.
        EXPECT_EQ(said.size(), t.ground ? 0u : 1u);
        if (!t.ground && !said.empty()) {
            // The message has to name the object's path, so that the track can be found in its
            // scene.
            EXPECT_NE(said[0].find("/Track"), std::string::npos) << said[0];
        }
    }
    // An ordinary ball dropped among the odd shapes: the world still has to step, and nothing here
    // may hang or abort it.
    ball({0, 4, 10});
    engine.runFrames(100);
    EXPECT_GE(world().bodyCount(), 1);
}

}  // namespace
}  // namespace ts
