/*
 * Keeps the coin balance in the preference store, with totalEarnedCoins as its mirror, and looks
 * up rewards and prices in configured lists. Writes update both copies and reads refresh the
 * mirror. An index outside a list is logged and answered with a fallback that gives nothing away:
 * no reward, or the highest possible price.
 */
#include "game/shell/StoreScriptHandler.h"

#include <fmt/format.h>

#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/TypeBuilder.h"
#include "game/save/PrefKeys.h"
#include "game/shell/ShellSupport.h"

namespace ts {

Ref<StoreScriptHandler>& StoreScriptHandler::storeScript(Engine& engine) {
    return shell::slot<StoreScriptHandler>(engine);
}

StoreScriptHandler* StoreScriptHandler::live(Engine& engine) {
    return shell::live<StoreScriptHandler>(engine);
}

void StoreScriptHandler::onCreate() {
    Engine& e = engine();
    if (StoreScriptHandler* first = live(e); first && first != this)
        e.destroy(object());
    else
        storeScript(e) = Ref<StoreScriptHandler>(this);
    // Kept in both cases: a copy marked for removal must not be swept into the next scene's
    // objects before it is gone.
    e.keepAcrossLoads(object());
}

void StoreScriptHandler::firstTimeComing(int temp) {
    PreferenceStore& prefs = engine().prefs();
    // The flag decides, not the balance: firstTimeComing(500) on a new save stores 500, and a
    // later firstTimeComing(900) changes nothing, even if the coins are spent.
    if (prefs.getInt(keys::FirstTimeComing_1, 0) != 0) return;
    prefs.setInt(keys::FirstTimeComing_1, 1);
    setTotalEarnedCoins(temp);
}

void StoreScriptHandler::setTotalEarnedCoins(int temp) {
    // Replaces the balance rather than adding to it, so a caller paying a reward must pass the
    // finished sum.
    totalEarnedCoins = temp;
    engine().prefs().setInt(keys::TotalCoinsEarned, temp);
}

int StoreScriptHandler::getTotalEarnedCoins() {
    totalEarnedCoins = engine().prefs().getInt(keys::TotalCoinsEarned, 0);
    return totalEarnedCoins;
}

int StoreScriptHandler::getRewardOfLevel(int temp) {
    // With three entries, level 2 is found while 3 and -1 give 0; an empty list gives 0 for every
    // level.
    if (temp < 0 || static_cast<std::size_t>(temp) >= rewardPerLevels.size()) {
        engine().log().info(
            fmt::format("StoreScriptHandler: no reward for level {} (rewardPerLevels has {})", temp,
                        rewardPerLevels.size()));
        return 0;
    }
    return rewardPerLevels[static_cast<std::size_t>(temp)];
}

bool StoreScriptHandler::buyCurrentProduct(int temp) {
    // A balance of 300 covers a price of 300, while 299 does not. Reading the balance also
    // refreshes totalEarnedCoins.
    return getTotalEarnedCoins() >= returnCostOfProduct(temp);
}

int StoreScriptHandler::returnCostOfProduct(int temp) {
    if (temp < 0 || static_cast<std::size_t>(temp) >= costOfProduct.size()) {
        engine().log().info(
            fmt::format("StoreScriptHandler: no price for item {} (costOfProduct has {})", temp,
                        costOfProduct.size()));
        // A fallback of 0 would make an unpriced item free for any balance that is not negative.
        return std::numeric_limits<int>::max();
    }
    return costOfProduct[static_cast<std::size_t>(temp)];
}

}  // namespace ts

namespace {
const ts::Registration<ts::StoreScriptHandler> storeScriptHandlerRegistration{
    "StoreScriptHandler", [](ts::TypeBuilder<ts::StoreScriptHandler>& t) {
        using S = ts::StoreScriptHandler;
        t.field("totalEarnedCoins", &S::totalEarnedCoins)
            .field("rewardPerLevels", &S::rewardPerLevels)
            .field("costOfProduct", &S::costOfProduct)
            .op("firstTimeComing", &S::firstTimeComing)
            .op("setTotalEarnedCoins", &S::setTotalEarnedCoins);
    }};
}  // namespace
