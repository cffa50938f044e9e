// Starting the analytics SDK when the first scene first runs.
#include <gtest/gtest.h>

#include "engine/analytics/AnalyticsSdk.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/analytics/StartGameAnalytics.h"

namespace ts {
namespace {

TEST(StartGameAnalytics, InitialisesTheSdkBeforeTheFirstFrameOfItsScene) {
    Engine e;
    e.createObject("Analytics").add<StartGameAnalytics>();
    EXPECT_FALSE(e.state<AnalyticsSdk>().isInitialized());
    EXPECT_FALSE(e.state<AnalyticsSdk>().designEvent("UI: early: "));
    e.runFrame();
    EXPECT_TRUE(e.state<AnalyticsSdk>().isInitialized());
    EXPECT_TRUE(e.state<AnalyticsSdk>().designEvent("UI: later: "));
    // A new run starts uninitialised.
    Engine relaunch;
    EXPECT_FALSE(relaunch.state<AnalyticsSdk>().isInitialized());
}

}  // namespace
}  // namespace ts
