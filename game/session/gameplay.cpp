#include "game/session/gameplay.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/TypeBuilder.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "game/ads/AdsManager_ZL.h"
#include "game/save/CLProgress.h"
#include "game/save/GameData.h"
#include "game/save/PrefKeys.h"
#include "game/session/Chllange.h"
#include "game/session/SessionSteps.h"

namespace ts {

namespace {
struct GameplaySlot {
    Ref<gameplay> controller;
};
}  // namespace

Ref<gameplay>& gameplay::instance(Engine& engine) {
    return engine.state<GameplaySlot>().controller;
}

void gameplay::onCreate() {
    session::pickSky(engine(), abcd, "gameplay.abcd");
    session::claimInstance(instance(engine()), *this);
}

void gameplay::onStart() {
    session::setActive(environment, true);
    engine().clock().setTimeScale(1);
    GamePaused = false;
    StartLevels();
    session::setActive(cam1, true);
    engine().log().info("working" + std::to_string(engine().prefs().getInt(keys::levels, 0)));
    AdsManager_ZL::requestInterstitial(engine(), Adspref::GameEnd, false);
}

void gameplay::onFrame() {
    session::holdTimeScale(engine(), GamePaused);
}

void gameplay::StartLevels() {
    session::placeLevel(engine(), {"gameplay", Levels, heroposition, finishposition, finish, hero},
                        engine().prefs().getInt(keys::modelevels, 0));
}

void gameplay::updateCounter() {
    session::setText(scorecount, std::to_string(score));
    GameData::addToCoins(engine(), session::kCoinPickup);
}

void gameplay::GameSuccess() {
    int L = engine().prefs().getInt(keys::modelevels, 0);
    if (L <= 5) {
        GamePaused = true;
        session::setEnabled(touchCanvas, false);
        session::setActiveAt(Panels, 0, true);
        success();
    }
    if (L == session::kLastLadderLevel) {
        GamePaused = true;
        session::setEnabled(touchCanvas, false);
        session::setActiveAt(Panels, 0, false);
        session::setActiveAt(Panels, 2, true);
        success();
    }
    AdsManager_ZL::requestInterstitial(engine(), Adspref::GameEnd, false);
}

void gameplay::success() {
    session::payLadderReward(engine(), engine().prefs().getInt(keys::modelevels, 0), count,
                             counLast, false);
}

void gameplay::coindouble() {
    session::payLadderReward(engine(), engine().prefs().getInt(keys::modelevels, 0), count,
                             counLast, true);
}

// The next level follows the counter "levels", not the level just played: a pick from the level
// list writes "modelevels" only.
void gameplay::Nextbtn() {
    CLProgress* progress = object().get<CLProgress>();
    if (!progress) {
        engine().log().info("gameplay.Nextbtn: no CLProgress on " + object().path() +
                            "; the level stays as it is");
        return;
    }
    PreferenceStore& prefs = engine().prefs();
    int C = prefs.getInt(keys::levels, 0);
    if (C < 6) {
        progress->updateLevel(std::string(keys::modelevels), C);
        value = prefs.getInt(keys::levels, 0) + 1;
    }
    prefs.setInt(keys::levels, value);
    engine().log().info("Level is" + std::to_string(prefs.getInt(keys::levels, 0)));
    prefs.setString(keys::Scene, kSceneName);
    engine().loadScene(kSceneName);
}

void gameplay::replay() {
    engine().loadScene(kSceneName);
}

void gameplay::restart() {
    engine().loadScene(Chllange::kSceneName);
}

void gameplay::MainMenu() {
    engine().loadScene(session::kMainMenuScene);
}

void gameplay::PauseGame() {
    session::setActive(pauseScreen, true);
    GamePaused = true;
    session::setEnabled(touchCanvas, false);
    AdsManager_ZL::requestInterstitial(engine(), Adspref::GamePause, false);
}

void gameplay::Resume() {
    session::setActive(pauseScreen, false);
    session::setEnabled(touchCanvas, true);
    GamePaused = false;
}

namespace {
const Registration<gameplay> reg{"gameplay", [](TypeBuilder<gameplay>& t) {
                                     t.field("abcd", &gameplay::abcd)
                                         .field("counter", &gameplay::counter)
                                         .field("count", &gameplay::count)
                                         .field("counLast", &gameplay::counLast)
                                         .field("scorecount", &gameplay::scorecount)
                                         .field("score", &gameplay::score)
                                         .field("touchCanvas", &gameplay::touchCanvas)
                                         .field("value", &gameplay::value)
                                         .field("Levels", &gameplay::Levels)
                                         .field("Panels", &gameplay::Panels)
                                         .field("coin", &gameplay::coin)
                                         .field("coins", &gameplay::coins)
                                         .field("coin_level3", &gameplay::coin_level3)
                                         .field("coin_level4", &gameplay::coin_level4)
                                         .field("coin_level5", &gameplay::coin_level5)
                                         .field("coin_level6", &gameplay::coin_level6)
                                         .field("coin_level7", &gameplay::coin_level7)
                                         .field("hero", &gameplay::hero)
                                         .field("characters", &gameplay::characters)
                                         .field("heroposition", &gameplay::heroposition)
                                         .field("finish", &gameplay::finish)
                                         .field("finishposition", &gameplay::finishposition)
                                         .field("cam1", &gameplay::cam1)
                                         .field("pauseScreen", &gameplay::pauseScreen)
                                         .field("GamePaused", &gameplay::GamePaused)
                                         .field("environment", &gameplay::environment)
                                         .op("StartLevels", &gameplay::StartLevels)
                                         .op("updateCounter", &gameplay::updateCounter)
                                         .op("GameSuccess", &gameplay::GameSuccess)
                                         .op("success", &gameplay::success)
                                         .op("coindouble", &gameplay::coindouble)
                                         .op("Nextbtn", &gameplay::Nextbtn)
                                         .op("replay", &gameplay::replay)
                                         .op("restart", &gameplay::restart)
                                         .op("MainMenu", &gameplay::MainMenu)
                                         .op("PauseGame", &gameplay::PauseGame)
                                         .op("Resume", &gameplay::Resume);
                                 }};
}  // namespace

}  // namespace ts
