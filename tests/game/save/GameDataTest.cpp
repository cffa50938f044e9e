// The cached coin and gem store: loaded once per run, coins kept in step with direct changes of
// "NumberOfCoins", and a relaunch on the same store file starting from the saved values.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <limits>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/save/GameData.h"
#include "game/save/PrefKeys.h"

namespace ts {
namespace {

TEST(GameData, FirstUseReadsTheStoreAndWritesGoBackUnderTheirKeys) {
    Engine e;
    e.prefs().setInt(keys::NumberOfCoins, 120);
    e.prefs().setInt(keys::Gems, 4);
    EXPECT_EQ(GameData::Coins(e), 120);
    EXPECT_EQ(GameData::Gems(e), 4);
    GameData::Coins(e, 150);
    GameData::Gems(e, 9);
    EXPECT_EQ(e.prefs().getInt(keys::NumberOfCoins), 150);
    EXPECT_EQ(e.prefs().getInt(keys::Gems), 9);
    EXPECT_EQ(GameData::Coins(e), 150);
    EXPECT_EQ(GameData::Gems(e), 9);
}

TEST(GameData, FreshInstallHasNoCoinsAndNoGems) {
    Engine e;
    EXPECT_EQ(GameData::Coins(e), 0);
    EXPECT_EQ(GameData::Gems(e), 0);
}

// The session controllers and the main menu change "NumberOfCoins" directly; a payout through
// the cache must build on those coins, never overwrite them.
TEST(GameData, CoinsFollowDirectChangesOfTheStore) {
    Engine e;
    e.prefs().setInt(keys::NumberOfCoins, 100);
    ASSERT_EQ(GameData::Coins(e), 100);
    e.prefs().setInt(keys::NumberOfCoins, 350);  // a level reward paid directly
    EXPECT_EQ(GameData::Coins(e), 350);
    GameData::Coins(e, GameData::Coins(e) + 25);  // the reward box's read, add, write
    EXPECT_EQ(e.prefs().getInt(keys::NumberOfCoins), 375);
    e.prefs().setInt(keys::NumberOfCoins, 400);
    EXPECT_EQ(GameData::addToCoins(e, 50), 450);
    EXPECT_EQ(e.prefs().getInt(keys::NumberOfCoins), 450);
}

TEST(GameData, GemsAreLoadedOnceAndKeptInTheCache) {
    Engine e;
    e.prefs().setInt(keys::Gems, 3);
    ASSERT_EQ(GameData::Gems(e), 3);
    e.prefs().setInt(keys::Gems, 30);
    EXPECT_EQ(GameData::Gems(e), 3);
    EXPECT_EQ(GameData::addToGems(e, 2), 5);
    EXPECT_EQ(e.prefs().getInt(keys::Gems), 5);
}

TEST(GameData, AdditionsSaturateAtTheLargestBalance) {
    const int top = std::numeric_limits<int>::max();
    Engine e;
    e.prefs().setInt(keys::NumberOfCoins, top - 5);
    e.prefs().setInt(keys::Gems, top);
    EXPECT_EQ(GameData::addToCoins(e, 100), top);
    EXPECT_EQ(GameData::addToGems(e, 1), top);
    EXPECT_EQ(e.prefs().getInt(keys::NumberOfCoins), top);
}

TEST(GameData, EachRunLoadsAfreshFromTheSameStoreFile) {
    auto dir = std::filesystem::temp_directory_path() /
               ("trailspin-gamedata-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    const auto file = dir / "prefs.db";
    {
        Engine::Options o;
        o.prefs = PreferenceStore::openFile(file);
        Engine first(std::move(o));
        EXPECT_EQ(GameData::Gems(first), 0);
        GameData::Coins(first, 70);
        GameData::Gems(first, 6);
    }
    {
        // Between runs something else changed the gems; the cache of the first run is gone.
        auto store = PreferenceStore::openFile(file);
        store->setInt(keys::Gems, 8);
    }
    {
        Engine::Options o;
        o.prefs = PreferenceStore::openFile(file);
        Engine relaunch(std::move(o));
        EXPECT_EQ(GameData::Coins(relaunch), 70);
        EXPECT_EQ(GameData::Gems(relaunch), 8);
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace ts
