#include "game/session/Chllange.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/TypeBuilder.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "game/ads/AdsManager_ZL.h"
#include "game/save/CLProgresschallage.h"
#include "game/save/GameData.h"
#include "game/save/PrefKeys.h"
#include "game/session/SessionSteps.h"
#include "game/session/gameplay.h"

namespace ts {

namespace {
struct ChllangeSlot {
    Ref<Chllange> controller;
};

// Challenge mode asks the ad caller directly; the caller ignores the kind.
void requestInterstitial(Engine& engine) {
    AdsManager_ZL::requestThroughCaller(engine, Adspref::GameEnd, false);
}
}  // namespace

Ref<Chllange>& Chllange::instance(Engine& engine) {
    return engine.state<ChllangeSlot>().controller;
}

void Chllange::onCreate() {
    session::pickSky(engine(), ab, "Chllange.ab");
    session::claimInstance(instance(engine()), *this);
}

void Chllange::onStart() {
    session::setActive(Environment, true);
    engine().clock().setTimeScale(1);
    GamePaused = false;
    session::setActive(cam1, true);
    engine().log().info("working" + std::to_string(engine().prefs().getInt(keys::chlevels, 0)));
    StartLevelschallenge();
    requestInterstitial(engine());
}

void Chllange::onFrame() {
    session::holdTimeScale(engine(), GamePaused);
}

void Chllange::StartLevelschallenge() {
    session::placeLevel(engine(), {"Chllange", Levels, heroposition, finishposition, finish, hero},
                        engine().prefs().getInt(keys::chlevels, 0));
}

void Chllange::updateCounter() {
    session::setText(scorecount, std::to_string(score));
    GameData::addToCoins(engine(), session::kCoinPickup);
}

void Chllange::GameSuccess() {
    int L = engine().prefs().getInt(keys::chlevels, 0);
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
    requestInterstitial(engine());
}

void Chllange::success() {
    session::payLadderReward(engine(), engine().prefs().getInt(keys::chlevels, 0), count, countlast,
                             false);
}

void Chllange::coin_double() {
    session::payLadderReward(engine(), engine().prefs().getInt(keys::chlevels, 0), count, countlast,
                             true);
}

// As in level mode, the next level follows the counter "chlLevels", not the level just played.
void Chllange::Nextbtn() {
    CLProgresschallage* progress = object().get<CLProgresschallage>();
    if (!progress) {
        engine().log().info("Chllange.Nextbtn: no CLProgresschallage on " + object().path() +
                            "; the level stays as it is");
        return;
    }
    PreferenceStore& prefs = engine().prefs();
    int C = prefs.getInt(keys::chlLevels, 0);
    if (C < 6) {
        progress->updateLevel(std::string(keys::chlevels), C);
        value = prefs.getInt(keys::chlLevels, 0) + 1;
    }
    prefs.setInt(keys::chlLevels, value);
    engine().log().info("Level is" + std::to_string(prefs.getInt(keys::chlLevels, 0)));
    prefs.setString(keys::Scene, kSceneName);
    engine().loadScene(kSceneName);
}

void Chllange::replay() {
    engine().loadScene(gameplay::kSceneName);
}

void Chllange::restart() {
    engine().loadScene(kSceneName);
}

void Chllange::MainMenu() {
    engine().loadScene(session::kMainMenuScene);
}

void Chllange::PauseGame() {
    GamePaused = true;
    session::setActive(pauseScreen, true);
    session::setEnabled(touchCanvas, false);
    AdsManager_ZL::requestThroughCaller(engine(), Adspref::GamePause, false);
}

void Chllange::Resume() {
    session::setActive(pauseScreen, false);
    session::setEnabled(touchCanvas, true);
    GamePaused = false;
}

namespace {
const Registration<Chllange> reg{"Chllange", [](TypeBuilder<Chllange>& t) {
                                     t.field("ab", &Chllange::ab)
                                         .field("counter", &Chllange::counter)
                                         .field("count", &Chllange::count)
                                         .field("countlast", &Chllange::countlast)
                                         .field("scorecount", &Chllange::scorecount)
                                         .field("score", &Chllange::score)
                                         .field("touchCanvas", &Chllange::touchCanvas)
                                         .field("Levels", &Chllange::Levels)
                                         .field("Panels", &Chllange::Panels)
                                         .field("coin", &Chllange::coin)
                                         .field("coins", &Chllange::coins)
                                         .field("coin_level3", &Chllange::coin_level3)
                                         .field("coin_level4", &Chllange::coin_level4)
                                         .field("coin_level5", &Chllange::coin_level5)
                                         .field("coin_level6", &Chllange::coin_level6)
                                         .field("coin_level7", &Chllange::coin_level7)
                                         .field("hero", &Chllange::hero)
                                         .field("heroposition", &Chllange::heroposition)
                                         .field("finish", &Chllange::finish)
                                         .field("finishposition", &Chllange::finishposition)
                                         .field("cam1", &Chllange::cam1)
                                         .field("pauseScreen", &Chllange::pauseScreen)
                                         .field("GamePaused", &Chllange::GamePaused)
                                         .field("value", &Chllange::value)
                                         .field("Environment", &Chllange::Environment)
                                         .op("StartLevelschallenge",
                                             &Chllange::StartLevelschallenge)
                                         .op("updateCounter", &Chllange::updateCounter)
                                         .op("GameSuccess", &Chllange::GameSuccess)
                                         .op("success", &Chllange::success)
                                         .op("coin_double", &Chllange::coin_double)
                                         .op("Nextbtn", &Chllange::Nextbtn)
                                         .op("replay", &Chllange::replay)
                                         .op("restart", &Chllange::restart)
                                         .op("MainMenu", &Chllange::MainMenu)
                                         .op("PauseGame", &Chllange::PauseGame)
                                         .op("Resume", &Chllange::Resume);
                                 }};
}  // namespace

}  // namespace ts
