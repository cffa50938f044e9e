#include "game/analytics/StartGameAnalytics.h"

#include "engine/analytics/AnalyticsSdk.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeBuilder.h"

namespace ts {

// The SDK's keys and settings are its own, not the game's.
void StartGameAnalytics::onStart() {
    engine().state<AnalyticsSdk>().initialize();
}

namespace {
const Registration<StartGameAnalytics> startGameAnalyticsRegistration{"StartGameAnalytics"};
}  // namespace

}  // namespace ts
