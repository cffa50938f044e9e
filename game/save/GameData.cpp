#include "game/save/GameData.h"

#include "engine/core/Engine.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/save/CoinMath.h"
#include "game/save/PrefKeys.h"

namespace ts {

struct GameData::Cache {
    bool loaded = false;
    std::int32_t gems = 0;
};

GameData::Cache& GameData::cache(Engine& engine) {
    Cache& c = engine.state<Cache>();
    if (!c.loaded) {
        c.gems = engine.prefs().getInt(keys::Gems, 0);
        c.loaded = true;
    }
    return c;
}

// The session controllers and the main menu write "NumberOfCoins" directly, so coins are never
// cached: every read and change goes to the store. Only gems are owned by the cache.
std::int32_t GameData::Coins(Engine& engine) {
    return engine.prefs().getInt(keys::NumberOfCoins, 0);
}

void GameData::Coins(Engine& engine, std::int32_t value) {
    engine.prefs().setInt(keys::NumberOfCoins, value);
}

std::int32_t GameData::addToCoins(Engine& engine, std::int32_t amount) {
    std::int32_t next = addCoins(Coins(engine), amount);
    Coins(engine, next);
    return next;
}

std::int32_t GameData::Gems(Engine& engine) {
    return cache(engine).gems;
}

void GameData::Gems(Engine& engine, std::int32_t value) {
    cache(engine).gems = value;
    engine.prefs().setInt(keys::Gems, value);
}

std::int32_t GameData::addToGems(Engine& engine, std::int32_t amount) {
    std::int32_t next = addCoins(Gems(engine), amount);
    Gems(engine, next);
    return next;
}

}  // namespace ts
