// The bicycle and rider models: the crank is geared to the rear wheel, the rider's hands and feet
// stay on the grips and pedals wherever the crank stands, and a translucent model fades all of
// its parts.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/core/Engine.h"
#include "engine/kit/BicycleLook.h"
#include "engine/kit/RiderLook.h"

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

}  // namespace
}  // namespace ts
