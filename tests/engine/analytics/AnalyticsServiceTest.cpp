/*
 * Records custom events through a service with its own default outbox and reads them back,
 * covering what becomes of the optional dictionary and of an empty name. No initialising call is
 * needed before the first event, and every event recorded here is on the service channel and
 * without a value.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/analytics/AnalyticsService.h"

namespace ts {
namespace {

TEST(AnalyticsService, CustomEventsCarryTheirDictionaryAsAJsonObject) {
    AnalyticsService service;
    EXPECT_TRUE(service.customEvent("RewardedAd", {{"MainMenu", "Get Coins"}}));
    EXPECT_TRUE(service.customEvent("SessionEnd"));
    EXPECT_TRUE(service.customEvent("Empty", {}));
    EXPECT_TRUE(service.customEvent("Mixed", {{"level", 3},
                                              {"time", 12.5},
                                              {"bonus", true},
                                              {"tags", nlohmann::json::array({"a", "b"})}}));
    const auto events = service.outbox().events();
    ASSERT_EQ(events.size(), 4u);
    for (const auto& e : events) {
        EXPECT_EQ(e.channel, AnalyticsChannel::Service);
        EXPECT_EQ(e.value, std::nullopt);
    }
    // The outer parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(events[0].data, (nlohmann::json{{"MainMenu", "Get Coins"}}));
    // Leaving the dictionary out and passing an empty one stay distinguishable: the first gives
    // nullopt, the second an empty JSON object.
    EXPECT_EQ(events[1].data, std::nullopt) << "no dictionary, no data";
    EXPECT_EQ(events[2].data, nlohmann::json::object()) << "an empty dictionary is still one";
    EXPECT_EQ(events[3].data->at("level"), 3);
    EXPECT_EQ(events[3].data->at("tags"), nlohmann::json::array({"a", "b"}));
}

TEST(AnalyticsService, NamelessEventsAreRefused) {
    AnalyticsService service;
    std::vector<std::string> errors;
    service.setErrorSink([&](std::string_view line) { errors.emplace_back(line); });
    EXPECT_FALSE(service.customEvent(""));
    EXPECT_FALSE(service.customEvent("", {{"k", "v"}}));
    // A nameless event is turned away before it reaches the outbox, with or without a dictionary,
    // and each refusal sends one line to the sink.
    EXPECT_EQ(service.outbox().count(), 0u);
    EXPECT_EQ(errors.size(), 2u);
}

}  // namespace
}  // namespace ts
