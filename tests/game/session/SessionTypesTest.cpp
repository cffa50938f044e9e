// The names the scenes and scenario scripts use for the session's track, countdown, camera and
// toggle components, and the behaviour-less markers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/TypeRegistry.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/session/coins.h"

namespace ts {
namespace {

// Each row pairs a type name with the exact field and operation names expected for it. The lists
// are compared as whole vectors, so a renamed, added, dropped or reordered entry fails its row,
// and an empty list states that the type registers nothing of that kind. A new field needs its
// name put in here at the position where it is registered.
TEST(SessionTypes, RegisterTheirFieldsInOrderAndTheirOperations) {
    const struct {
        const char* type;
        std::vector<std::string> fields;
        std::vector<std::string> ops;
    } cases[] = {
        {"finish", {"finishparticle", "sound"}, {}},
        {"fail", {"sound"}, {}},
        {"advfail", {"sound"}, {}},
        {"collectable", {"speed", "coin", "coinsound"}, {}},
        {"particle", {}, {}},
        {"watch", {"stopwatch"}, {}},
        {"coins", {}, {}},
        {"rig", {}, {}},
        {"challangemode", {}, {}},
        {"advmode", {}, {}},
        {"GameManager", {}, {}},
        {"Timer", {"Tvalue", "timeText", "sound"}, {"DisplayTime"}},
        {"reverse",
         {"button1", "button2", "Revers", "bicycle_Code", "image1", "image2"},
         {"forward", "backward"}},
        {"camSwitcher",
         {"backCamera",
          "aroundCamera",
          "cameraTarget",
          "currentCamera",
          "dist",
          "height",
          "distance",
          "xSpeed",
          "ySpeed",
          "yMinLimit",
          "yMaxLimit",
          "distanceMin",
          "distanceMax",
          "x",
          "y",
          "smoothTime",
          "xSmooth",
          "ySmooth",
          "xVelocity",
          "yVelocity",
          "currentTargetAngle",
          "ctrlHub",
          "outsideControls"},
         {}},
    };
    for (const auto& c : cases) {
        const TypeInfo* info = TypeRegistry::global().find(std::string_view(c.type));
        // A missing type ends the whole test here, because info is dereferenced below; the list
        // checks use EXPECT, so later rows still run after a mismatch.
        ASSERT_NE(info, nullptr) << c.type;
        std::vector<std::string> fields, ops;
        for (auto& f : info->fields) fields.push_back(f.name);
        for (auto& o : info->operations) ops.push_back(o.name);
        EXPECT_EQ(fields, c.fields) << c.type;
        EXPECT_EQ(ops, c.ops) << c.type;
    }
}

TEST(CoinsMarker, WritesItsLineOnceWhenItFirstRuns) {
    Engine engine;
    std::vector<std::string> lines;
    // The sink goes in before the object exists, so that no line is missed. Three frames tell a
    // line written once from one written per frame, and comparing the entire log also fails on a
    // line from anything else in this engine.
    engine.log().addSink([&](std::string_view l) { lines.emplace_back(l); });
    engine.createObject("Coins").add<coins>();
    engine.runFrames(3);
    EXPECT_EQ(lines, std::vector<std::string>{std::string(coins::kStartLine)});
}

}  // namespace
}  // namespace ts
