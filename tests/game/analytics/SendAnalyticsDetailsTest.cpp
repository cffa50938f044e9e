// The rewarded-ad button report: one custom event per press through the facade, registered
// once whatever the activations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/analytics/AnalyticsService.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/ads/AdsManager_ZL.h"
#include "game/analytics/SendAnalyticsDetails.h"

namespace ts {
namespace {

// Presses a button that carries the reporter and reads the custom events sent through the ads
// facade. The facade has to exist by the time of the press, and a frame has to run first so that
// the reporter finds its button and listens.
TEST(SendAnalyticsDetails, EachPressSendsOneRewardedAdEventWithItsSceneAndReason) {
    Engine e;
    e.createObject("Ads").add<AdsManager_ZL>();
    SceneObject& o = e.createObject("GetCoins");
    Button& button = o.add<Button>();
    SendAnalyticsDetails& details = o.add<SendAnalyticsDetails>();
    e.runFrame();
    EXPECT_EQ(details.CurrentButton.get(), &button);
    // Going inactive and active again must not add a second listener: the two presses below give
    // exactly two events.
    o.setActive(false);
    o.setActive(true);
    button.click();
    details.SceneName = "LevelMode";
    details.ReasonForCallingAd = "Double Coins";
    button.click();
    const auto events = e.state<AnalyticsService>().outbox().events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].name, "RewardedAd");
    // The scene name is the key and the reason its value. Both are read at the press, so the first
    // event carries the defaults and the second the values assigned in between.
    EXPECT_EQ(events[0].data, (nlohmann::json{{"MainMenu", "Get Coins"}}));
    EXPECT_EQ(events[1].data, (nlohmann::json{{"LevelMode", "Double Coins"}}));
}

TEST(SendAnalyticsDetails, WithoutAFacadeThePressIsReportedInTheLog) {
    Engine e;
    std::vector<std::string> lines;
    // The sink receives a view, so each line is copied into a string that outlasts the call.
    e.log().addSink([&](std::string_view l) { lines.emplace_back(l); });
    SceneObject& o = e.createObject("GetCoins");
    Button& button = o.add<Button>();
    o.add<SendAnalyticsDetails>();
    e.runFrame();
    button.click();
    // The whole log is compared, so this line is also the only one written.
    EXPECT_EQ(lines,
              std::vector<std::string>{
                  "SendAnalyticsDetails.ReportClickedEvent: no AdsManager_ZL is registered"});
    EXPECT_EQ(e.state<AnalyticsService>().outbox().count(), 0u);
}

}  // namespace
}  // namespace ts
