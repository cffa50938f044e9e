#pragma once
// The steps the session controllers share, each driven by the controller's entry of the mode
// table: what differs between the modes (keys, limits, field names, the ad route) comes from
// there, so the controllers' own operations are one call each.
#include <fmt/format.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/save/GameData.h"
#include "game/session/RideController.h"
#include "game/session/RidingMode.h"
#include "game/session/SessionSteps.h"

namespace ts::session {

/// Sky pick and the take-over of `instance`, when the controller's object is created.
template <class X>
void createController(X& x) {
    const auto& m = modeOf<X>();
    pickSky(x.engine(), x.*m.sky, m.skyName);
    claimInstance(X::instance(x.engine()), x);
}

/// The level number the ladder controller X plays now.
template <class X>
int currentLevel(X& x) {
    return x.engine().prefs().getInt(modeOf<X>().ladder->levelKey, 0);
}

/// A ladder's level start: surroundings, time running, placement and camera in the mode's order,
/// the "working" line, then an interstitial at the level's end kind.
template <class X>
void startLadder(X& x) {
    const auto& m = modeOf<X>();
    const auto& ladder = *m.ladder;
    Engine& e = x.engine();
    setActive(x.*m.surroundings, true);
    e.clock().setTimeScale(1);
    x.GamePaused = false;
    if (!ladder.cameraFirst) (x.*ladder.place)();
    setActive(x.cam1, true);
    e.log().info("working" + std::to_string(e.prefs().getInt(ladder.startLogKey, 0)));
    if (ladder.cameraFirst) (x.*ladder.place)();
    m.interstitial(e, Adspref::GameEnd, false);
}

/// Switches on the ladder's current level and puts the finish line and riders on its markers.
template <class X>
void placeLadderLevel(X& x) {
    placeLevel(
        x.engine(),
        {modeOf<X>().controller, x.Levels, x.heroposition, x.finishposition, x.finish, x.hero},
        currentLevel(x));
}

/// Shows the pick-up score and adds one pick-up to the saved balance.
template <class X>
void showPickup(X& x) {
    const auto& m = modeOf<X>();
    setText(x.*m.pickupLabel, std::to_string(x.*m.pickupScore));
    GameData::addToCoins(x.engine(), kCoinPickup);
}

/// Pays the current level's reward (`doubled`: the doubling, which shows the total of both).
template <class X>
void payReward(X& x, bool doubled) {
    payLadderReward(x.engine(), currentLevel(x), x.count, x.*modeOf<X>().ladder->lastLabel,
                    doubled);
}

/// A ladder's completion: the completion panel (the last-level one for the last level), the
/// reward and the pause; every level, listed or not, asks for an interstitial.
template <class X>
void completeLadder(X& x) {
    const auto& m = modeOf<X>();
    const auto& ladder = *m.ladder;
    const int L = currentLevel(x);
    if (L <= ladder.lastPlainLevel) {
        x.GamePaused = true;
        setEnabled(x.touchCanvas, false);
        setActiveAt(x.Panels, m.panel(PanelRole::Complete), true);
        x.success();
    }
    if (L == ladder.lastLevel) {
        x.GamePaused = true;
        setEnabled(x.touchCanvas, false);
        setActiveAt(x.Panels, m.panel(PanelRole::Complete), false);
        setActiveAt(x.Panels, m.panel(PanelRole::LastComplete), true);
        x.success();
    }
    m.interstitial(x.engine(), Adspref::GameEnd, false);
}

/// The next button: advances from the ladder's counter (not from the level just played, since a
/// pick from the level list writes only the level key) and reloads the mode scene.
template <class X>
void nextLevel(X& x) {
    using M = std::decay_t<decltype(modeOf<X>())>;
    const auto& m = modeOf<X>();
    const auto& ladder = *m.ladder;
    Engine& e = x.engine();
    auto* progress = x.object().template get<typename M::Progress>();
    if (!progress) {
        e.log().info(fmt::format("{}.Nextbtn: no {} on {}; the level stays as it is", m.controller,
                                 ladder.progressName, x.object().path()));
        return;
    }
    PreferenceStore& prefs = e.prefs();
    const int C = prefs.getInt(ladder.counterKey, 0);
    if (C < ladder.counterLimit) {
        progress->updateLevel(std::string(ladder.levelKey), C);
        x.value = prefs.getInt(ladder.counterKey, 0) + 1;
    }
    prefs.setInt(ladder.counterKey, x.value);
    e.log().info("Level is" + std::to_string(prefs.getInt(ladder.counterKey, 0)));
    prefs.setString(keys::Scene, m.scene);
    e.loadScene(m.scene);
}

/// The pause button: pause panel up, controls off, paused, and an interstitial of the mode's
/// pause kind; nothing over an end panel.
template <class X>
void pauseRide(X& x) {
    const auto& m = modeOf<X>();
    // The ride is over behind an end panel: a pause there would offer to ride on.
    if (endPanelShowing(x.engine())) return;
    setActive(x.pauseScreen, true);
    setEnabled(x.touchCanvas, false);
    x.GamePaused = true;
    m.interstitial(x.engine(), m.pauseAd, false);
}

/// The resume button: pause panel down, controls on, riding again (the panel only, over an end
/// panel).
template <class X>
void resumeRide(X& x) {
    setActive(x.pauseScreen, false);
    // Behind an end panel the controls stay off and the time stands still.
    if (endPanelShowing(x.engine())) return;
    setEnabled(x.touchCanvas, true);
    x.GamePaused = false;
}

template <class X>
void RideController<X>::updateCounter() {
    showPickup(static_cast<X&>(*this));
}

template <class X>
void RideController<X>::MainMenu() {
    engine().loadScene(kMainMenuScene);
}

template <class X>
void RideController<X>::PauseGame() {
    pauseRide(static_cast<X&>(*this));
}

template <class X>
void RideController<X>::Resume() {
    resumeRide(static_cast<X&>(*this));
}

template <class X>
void RideController<X>::onCreate() {
    createController(static_cast<X&>(*this));
}

template <class X>
void RideController<X>::onFrame() {
    holdTimeScale(engine(), static_cast<X&>(*this).GamePaused);
}

template <class X>
void LadderController<X>::GameSuccess() {
    completeLadder(static_cast<X&>(*this));
}

template <class X>
void LadderController<X>::success() {
    payReward(static_cast<X&>(*this), false);
}

template <class X>
void LadderController<X>::Nextbtn() {
    nextLevel(static_cast<X&>(*this));
}

template <class X>
void LadderController<X>::onStart() {
    startLadder(static_cast<X&>(*this));
}

}  // namespace ts::session
