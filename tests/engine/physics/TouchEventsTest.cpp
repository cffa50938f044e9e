/*
 * Drives a TouchEvents component with queued contacts and counts how often its listener runs. Each
 * parameter row sets the tag filter and the once flag, then queues one contact per frame from a
 * second body, so the count shows filtering and repeat handling together.
 */
#include "engine/physics/TouchEvents.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"

namespace ts {
namespace {

struct TouchEventsCase {
    const char* name;
    std::string tag;
    bool once;
    std::string otherTag;
    int contacts;
    int fired;
};

class TouchEventsFires : public ::testing::TestWithParam<TouchEventsCase> {};

TEST_P(TouchEventsFires, OnMatchingBodiesOnlyAndOnceWhenAsked) {
    const auto& c = GetParam();
    Engine engine;
    SceneObject& receiver = engine.createObject("Finish");
    auto& collider = receiver.add<BoxCollider>();
    auto& events = receiver.add<TouchEvents>();
    events.tag = c.tag;
    events.once = c.once;
    int fired = 0;
    events.touched.addListener([&] { ++fired; });
    SceneObject& other = engine.createObject("Body");
    other.setTag(c.otherTag);
    for (int i = 0; i < c.contacts; ++i) {
        // The kind alternates from Touch, so three contacts arrive as Touch, Enter, Touch and both
        // kinds have to count. Running a frame per contact keeps them from sharing one.
        engine.queueContact(i % 2 ? Engine::ContactKind::Enter : Engine::ContactKind::Touch, receiver,
                            other, &collider);
        engine.runFrame();
    }
    EXPECT_EQ(fired, c.fired);
    EXPECT_EQ(events.fired(), c.fired > 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TouchEventsFires,
    ::testing::Values(TouchEventsCase{"tagged", "cycle", false, "cycle", 3, 3},
                      TouchEventsCase{"other_tag", "cycle", false, "ball", 3, 0},
                      TouchEventsCase{"once", "cycle", true, "cycle", 3, 1},
                      TouchEventsCase{"any_body", "", false, "ball", 2, 2}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace ts
