#include "engine/kit/Bicycle.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/TypeRegistry.h"
#include "engine/kit/ControlHub.h"
#include "engine/prefs/PreferenceStore.h"

namespace ts {
namespace {

// A bicycle facing +x with the kit's control hub; every frame is one 0.02 s physics step.
class StandInRide : public ::testing::Test {
protected:
    StandInRide() : engine(options()) {
        hub = &engine.createObject(ControlHub::kObjectName).add<ControlHub>();
        SceneObject& b = engine.createObject(Bicycle::kBodyName);
        b.transform().setEulerAngles({0, 90, 0});
        bike = &b.add<Bicycle>();
        bike->topSpeed = 5;
    }
    static Engine::Options options() {
        Engine::Options o;
        o.realDelta = 0.02;
        return o;
    }
    Vec3 position() const { return bike->transform().position(); }

    Engine engine;
    ControlHub* hub;
    Bicycle* bike;
};

TEST_F(StandInRide, RidesAlongItsForwardAxisByInputAndDirection) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        float vertical;
        bool reversed;
        float metresPerSecond;  // along the bicycle's forward axis (+x here)
    } cases[] = {
        {1, false, 5},   {0.5f, false, 2.5f}, {0, false, 0}, {-1, false, -5},
        {1, true, -5},   {-1, true, 5},       {3, false, 5}, {nan, false, 0},
    };
    engine.runFrame();  // the bicycle finds the hub on "gameScenario"
    ASSERT_EQ(bike->controls.get(), hub);
    for (const auto& c : cases) {
        hub->vertical = c.vertical;
        bike->reversed = c.reversed;
        const Vec3 before = position();
        engine.runFrames(50);  // one second
        const Vec3 moved = position() - before;
        EXPECT_NEAR(moved.x, c.metresPerSecond, 1e-3f) << c.vertical << " " << c.reversed;
        EXPECT_NEAR(moved.z, 0.f, 1e-3f);
    }
}

TEST_F(StandInRide, StandsStillAtTimeScaleZero) {
    hub->vertical = 1;
    engine.runFrame();
    engine.clock().setTimeScale(0);
    engine.runFrame();
    const Vec3 before = position();
    engine.runFrames(20);
    EXPECT_EQ(position(), before);
}

TEST(ControlHubInput, IsHeldWithinMinusOneToOne) {
    Engine engine;
    ControlHub& hub = engine.createObject(ControlHub::kObjectName).add<ControlHub>();
    const struct {
        float raw, read;
    } cases[] = {{0.25f, 0.25f}, {-1, -1}, {2, 1}, {-7, -1}, {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const auto& c : cases) {
        hub.vertical = c.raw;
        hub.horizontal = -c.raw;
        EXPECT_EQ(hub.verticalInput(), c.read);
        EXPECT_EQ(hub.horizontalInput(), c.read == 0 ? 0 : -c.read);
    }
}

TEST(KitTypes, RegisterTheFieldsScenesAndScriptsSet) {
    const struct {
        const char* type;
        std::vector<std::string> fields;
    } cases[] = {
        {"Bicycle", {"reversed", "topSpeed", "controls"}},
        {"ControlHub", {"vertical", "horizontal"}},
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
