#pragma once
// The coin and gem balances. Coins are read from and written to "NumberOfCoins" at once, as the
// session controllers and the main menu change it directly, so a payout here never overwrites
// theirs; gems are cached for the run, loaded at first use.
#include <cstdint>

namespace ts {

class Engine;

class GameData {
  public:
    GameData() = delete;

    /// The coin balance (the value stored under "NumberOfCoins").
    static std::int32_t Coins(Engine& engine);
    /// Sets the coin balance and writes it under "NumberOfCoins".
    static void Coins(Engine& engine, std::int32_t value);
    /// Adds `amount` (saturating) to the stored coin balance and writes it back; returns the new
    /// balance.
    static std::int32_t addToCoins(Engine& engine, std::int32_t amount);

    /// The gem balance cached at first use.
    static std::int32_t Gems(Engine& engine);
    /// Sets the gem balance and writes it under "Gems".
    static void Gems(Engine& engine, std::int32_t value);
    /// Adds `amount` (saturating) to the gem balance and writes it; returns the new balance.
    static std::int32_t addToGems(Engine& engine, std::int32_t amount);

  private:
    struct Cache;
    static Cache& cache(Engine& engine);
};

}  // namespace ts
