/*
 * Each function looks up its service in the engine's state at the call, builds the event and hands
 * it on at once, so nothing is kept here between calls.
 */
#include "game/analytics/GameAnalytics.h"

#include "engine/analytics/AnalyticsSdk.h"
#include "engine/analytics/AnalyticsService.h"
#include "engine/core/Engine.h"

namespace ts {

void GameAnalytics::customEvent(Engine& engine, const std::string& eventName,
                                const std::string& callingFrom, const std::string& anyValue) {
    engine.state<AnalyticsService>().customEvent(eventName, {{callingFrom, anyValue}});
}

void GameAnalytics::customEvent(Engine& engine, const std::string& eventName) {
    engine.state<AnalyticsService>().customEvent(eventName);
}

void GameAnalytics::levelStart(Engine& engine, const std::string& levelName,
                               const std::string& levelNum) {
    // The parts are joined as they come: "Desert" and "3" give "Desert:3:Started". An empty part
    // still leaves its colon.
    engine.state<AnalyticsSdk>().designEvent(levelName + ":" + levelNum + ":Started");
}

void GameAnalytics::levelComplete(Engine& engine, const std::string& levelName,
                                  const std::string& levelNum) {
    engine.state<AnalyticsSdk>().designEvent(levelName + ":" + levelNum + ":Completed");
}

void GameAnalytics::levelFail(Engine& engine, const std::string& levelName,
                              const std::string& failReason, const std::string& levelNum) {
    // The reason ends the text although it comes before levelNum in the parameters; both are
    // strings, so arguments swapped by a caller still compile.
    engine.state<AnalyticsSdk>().designEvent(levelName + ":" + levelNum + ":Failed:" + failReason);
}

}  // namespace ts
