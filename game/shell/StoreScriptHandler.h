#pragma once
// The shell's coin ledger: the one holder of the shell balance, the level rewards and the item
// prices. The first ledger of a run stays across scene loads; later copies remove themselves.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace ts {

class Engine;

class StoreScriptHandler : public Component {
  public:
    /// The class-wide reference `storeScript` of this engine run.
    static Ref<StoreScriptHandler>& storeScript(Engine& engine);
    /// The live ledger of this run, or null.
    static StoreScriptHandler* live(Engine& engine);

    /// Grants `temp` coins as the starting balance, once per installation.
    void firstTimeComing(int temp);
    /// Writes `temp` as the balance.
    void setTotalEarnedCoins(int temp);
    /// The balance, read afresh from the preference store.
    int getTotalEarnedCoins();
    /// Coins paid for level `temp`; 0, with a log line, for a level without an entry.
    int getRewardOfLevel(int temp);
    /// Whether the balance covers the price of item `temp` (equal counts); takes nothing.
    bool buyCurrentProduct(int temp);
    /// Price of item `temp`; an item without an entry is priced out of reach, with a log line.
    int returnCostOfProduct(int temp);

    // Configured fields, in declaration order.
    /// The balance as last read or written; decisions always read the store afresh.
    std::int32_t totalEarnedCoins = 0;
    std::vector<int> rewardPerLevels;
    std::vector<int> costOfProduct;

  protected:
    void onCreate() override;
};

}  // namespace ts
