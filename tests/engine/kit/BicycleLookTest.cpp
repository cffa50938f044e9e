// The bicycle and rider models: the crank is geared to the rear wheel, the rider's hands and feet
// stay on the grips and pedals wherever the crank stands, a translucent model fades all of its
// parts, and the shadow lies on the ground under a riding bicycle however high it flies.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/core/Engine.h"
#include "engine/kit/Bicycle.h"
#include "engine/kit/BicycleLook.h"
#include "engine/kit/RiderLook.h"
#include "engine/physics/Track.h"

namespace ts {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

struct Rig {
    Engine engine;
    SceneObject& body = engine.createObject("rigid_bike");
    SceneObject& frames = body.adoptChild(std::make_unique<SceneObject>(engine, "Frames"));
    SceneObject& rear = body.adoptChild(std::make_unique<SceneObject>(engine, "RearWheel"));
    SceneObject& seat = body.adoptChild(std::make_unique<SceneObject>(engine, "Rider"));
    BicycleLook& bike = frames.add<BicycleLook>();
    RiderLook& rider = seat.add<RiderLook>();

    Rig() {
        frames.transform().setLocalPosition({0, 0.6f, 0});
        rear.transform().setLocalPosition({0, 0.34f, -0.525f});
        bike.rearWheel = &rear;
        rider.bicycle = &frames;
        body.transform().setPosition({3, 1, 7});
        body.transform().setEulerAngles({-10, 30, 0});
        turnWheel(0);
    }
    // The rear wheel turned forwards by `radians`, as the riding bicycle writes it.
    void turnWheel(float radians) {
        rear.transform().setLocalRotation(Quat::angleAxis(-radians * 180 / kPi, {1, 0, 0}) *
                                          Quat::angleAxis(90, {0, 0, 1}));
        engine.runFrame();
    }
};

bool touches(const std::vector<ModelPart>& parts, Vec3 point) {
    for (const ModelPart& p : parts) {
        if (p.kind != Shape::Kind::cylinder) continue;
        const Vec3 half = p.rotation.rotate({0, p.size.y / 2, 0});
        for (Vec3 end : {p.position + half, p.position - half})
            if ((end - point).length() < 0.02f) return true;
    }
    return false;
}

TEST(BicycleLookTest, CrankFollowsTheRearWheelThroughItsGear) {
    Rig rig;
    const float start = rig.bike.crank();
    // Small steps, as frames come, over several whole turns of the wheel and back.
    float wheel = 0;
    for (int i = 0; i < 200; ++i) rig.turnWheel(wheel += 0.3f);
    const float forwards = std::remainder(rig.bike.crank() - start, 2 * kPi);
    EXPECT_NEAR(forwards, std::remainder(wheel / 2.6f, 2 * kPi), 1e-3f);
    for (int i = 0; i < 200; ++i) rig.turnWheel(wheel -= 0.3f);
    EXPECT_NEAR(std::remainder(rig.bike.crank() - start, 2 * kPi), 0, 1e-3f);
}

TEST(BicycleLookTest, RiderHoldsTheGripsAndPedalsRoundWithTheCrank) {
    for (BicycleLook::Style style : {BicycleLook::Style::road, BicycleLook::Style::mountain,
                                     BicycleLook::Style::bmx, BicycleLook::Style::cruiser}) {
        Rig rig;
        rig.bike.style = style;
        for (float wheel : {0.f, 2.f, 4.f, 6.f}) {
            rig.turnWheel(wheel);
            std::vector<ModelPart> parts;
            rig.rider.addParts(parts);
            const auto pedals = rig.bike.pedals();
            EXPECT_NEAR((pedals[0] - pedals[1]).length(), std::hypot(0.26f, 0.34f), 1e-3f);
            const Vec3 up = rig.body.transform().up();
            for (const Vec3& p : pedals)
                EXPECT_TRUE(touches(parts, p + up * 0.04f))
                    << "a shin ends on the pedal, style " << int(style) << " wheel " << wheel;
            for (const Vec3& g : rig.bike.grips())
                EXPECT_TRUE(touches(parts, g))
                    << "a forearm ends on the grip, style " << int(style);
        }
    }
}

TEST(BicycleLookTest, TranslucencyFadesEveryPartOfOneModelOnly) {
    Rig rig;
    std::vector<ModelPart> parts;
    rig.bike.addParts(parts);
    const std::size_t bikeParts = parts.size();
    rig.rider.translucency = 0.6f;
    rig.rider.addParts(parts);
    ASSERT_GT(parts.size(), bikeParts);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const bool shadow = parts[i].underlay;
        const float solid = shadow ? parts[i].color.a : 1.f;
        EXPECT_NEAR(parts[i].color.a, i < bikeParts ? solid : 0.4f, 1e-4f) << i;
    }
}

// A riding bicycle with its look over a track that runs level, climbs 5 m over the 20 m after
// the start and runs level again; every frame is one 0.02 s physics step.
struct Flight {
    static Engine::Options options() {
        Engine::Options o;
        o.realDelta = 0.02;
        return o;
    }
    Engine engine{options()};
    Track& track = [this]() -> Track& {
        Track& t = engine.createObject("Track").add<Track>();
        t.drawn = false;
        t.profile = {{-100, 0}, {0, 0}, {20, 5}, {600, 5}};
        return t;
    }();
    SceneObject& body = [this]() -> SceneObject& {
        SceneObject& o = engine.createObject(Bicycle::kBodyName);
        o.setTag(Bicycle::kBodyTag);
        return o;
    }();
    SceneObject& front = body.adoptChild(std::make_unique<SceneObject>(engine, "FrontWheel"));
    SceneObject& rear = body.adoptChild(std::make_unique<SceneObject>(engine, "RearWheel"));
    SceneObject& frames = body.adoptChild(std::make_unique<SceneObject>(engine, "Frames"));
    Bicycle& bike = body.add<Bicycle>();
    BicycleLook& look = frames.add<BicycleLook>();

    Flight() {
        frames.transform().setLocalPosition({0, 0.6f, 0});
        bike.frontWheel = look.frontWheel = &front;
        bike.rearWheel = look.rearWheel = &rear;
        body.transform().setPosition({0, 0, -30});
        engine.runFrames(50);
    }
    // Put `up` metres over the ground at `along` metres of the route, and let one step pass.
    void throwUp(float along, float up) {
        body.transform().setPosition({0, track.heightAt(along) + up, along});
        engine.runFrame();
    }
};

TEST(BicycleShadow, LiesOnTheGroundUnderAFlyingBicycleFainterAndSmallerTheHigherItIs) {
    Flight f;
    const auto resting = f.look.shadow();
    ASSERT_TRUE(resting);
    EXPECT_NEAR(resting->position.y, 0.01f, 0.02f);
    EXPECT_TRUE(resting->underlay);

    float lastAlpha = resting->color.a, lastLength = resting->size.z;
    for (const float up : {1.5f, 3.f, 5.f}) {
        f.throwUp(-20, up);
        ASSERT_FALSE(f.bike.wheelDown(false)) << up;
        const auto s = f.look.shadow();
        ASSERT_TRUE(s) << up;
        EXPECT_NEAR(s->position.y, 0.01f, 0.01f) << "on the ground, not under the wheels";
        EXPECT_NEAR(s->position.z, f.body.transform().position().z, 0.01f) << "straight below";
        EXPECT_LT(s->color.a, lastAlpha) << up;
        EXPECT_LT(s->size.z, lastLength) << up;
        lastAlpha = s->color.a;
        lastLength = s->size.z;
    }
    f.throwUp(-20, 30);
    EXPECT_FALSE(f.look.shadow()) << "too high for a shadow to show";
    f.engine.runFrames(200);  // down again, and rolling to a stop
    ASSERT_TRUE(f.bike.wheelDown(false));
    const auto landed = f.look.shadow();
    ASSERT_TRUE(landed);
    EXPECT_NEAR(landed->color.a, resting->color.a, 1e-3f);
    EXPECT_NEAR(landed->size.z, resting->size.z, 1e-3f);
}

TEST(BicycleShadow, LiesFlatOnTheSlopeBelowWhateverTheBicyclesPitch) {
    Flight f;
    f.throwUp(10, 2.5f);
    f.body.transform().setEulerAngles({-40, 0, 0});  // a wheelie in the air
    const auto s = f.look.shadow();
    ASSERT_TRUE(s);
    // Straight below the frame's middle, which a wheelie moves back over the slope.
    EXPECT_NEAR(s->position.y, f.track.heightAt(f.frames.transform().position().z), 0.02f);
    const Vec3 slopeUp = Vec3{0, 20, -5}.normalized();
    EXPECT_GT(s->rotation.rotate({0, 1, 0}).dot(slopeUp), 0.999f);
}

TEST(BicycleShadow, ABicycleOnShowCastsItUnderItsOwnWheels) {
    Rig rig;  // no wheels of its own to ride on, and no ground to find
    const auto s = rig.bike.shadow();
    ASSERT_TRUE(s);
    const Vec3 under = rig.frames.transform().position() +
                       rig.frames.transform().rotation().rotate({0, -0.59f, 0});
    EXPECT_LT((s->position - under).length(), 1e-4f);
}

}  // namespace
}  // namespace ts
