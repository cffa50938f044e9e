/*
 * Drives the shell's menu from its panels to the loading of a picked level. OnStart prepares the
 * clock, the button list, the music and the coin labels, and the panel methods then move between
 * main menu, store and level selection by switching scene objects and two position flags. Opening
 * level selection removes the lock overlays the player has earned, and selectLevel reads those
 * same overlays to decide whether a press counts. An accepted pick is stored in the preferences
 * before the routine starts loading the gameplay scene. Coins stay in the ledger; the labels here
 * are copies, refreshed by updateCoins.
 */
#include "game/shell/MainMenu_Manager.h"

#include <fmt/format.h>

#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeBuilder.h"
#include "engine/services/App.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/save/CoinMath.h"
#include "game/save/PrefKeys.h"
#include "game/shell/ShellSupport.h"
#include "game/shell/SoundManager.h"
#include "game/shell/StoreScriptHandler.h"

namespace ts {

Ref<MainMenu_Manager>& MainMenu_Manager::mmsh(Engine& engine) {
    return shell::slot<MainMenu_Manager>(engine);
}

MainMenu_Manager* MainMenu_Manager::live(Engine& engine) {
    return shell::live<MainMenu_Manager>(engine);
}

void MainMenu_Manager::onStart() {
    // The first manager holds the class-wide reference; a later one leaves it alone while that one
    // is live.
    if (!live(engine())) mmsh(engine()) = Ref<MainMenu_Manager>(this);
    OnStart();
}

void MainMenu_Manager::OnStart() {
    Engine& e = engine();
    // A level's pause and failed screens slow the clock to 0.01, and the clock belongs to the
    // engine, not to a scene, so the menu sets its own speed.
    e.clock().setTimeScale(1);
    // OnStart is also a bindable operation and can run again. Without the clear, ten buttons would
    // become twenty entries, and selectLevel(12) would pass its range check.
    Levels.clear();
    if (levelsParent)
        for (std::size_t i = 0; i < levelsParent->childCount(); ++i)
            Levels.emplace_back(&levelsParent->child(i));
    // The shell's first scene creates the sound manager and the ledger; without them the menu
    // still works, silently and without coins, and says so once.
    if (SoundManager* sound = SoundManager::live(e))
        sound->playMainMenuSounds(1.f);
    else
        e.log().info("MainMenu_Manager: no sound manager, menu music skipped");
    PreferenceStore& prefs = e.prefs();
    if (prefs.getInt(keys::ComingFromGP, 0) == 1) prefs.setInt(keys::ComingFromGP, 0);
    if (StoreScriptHandler* ledger = StoreScriptHandler::live(e))
        ledger->firstTimeComing(kStartingCoins);
    else
        e.log().info("MainMenu_Manager: no coin ledger, no starting balance");
    // Comes after the grant, so that a first run shows the starting coins at once.
    updateCoins();
}

// Without a ledger the labels keep the text they have; empty entries in the list are skipped.
void MainMenu_Manager::updateCoins() {
    StoreScriptHandler* ledger = StoreScriptHandler::live(engine());
    if (!ledger) return;
    for (const auto& label : UserCoins)
        if (label) label->text = std::to_string(ledger->getTotalEarnedCoins());
}

void MainMenu_Manager::showSelectionScene() {
    inSelectionScene = true;
    inLevelSelection = false;
    shell::setActive(selectionScene, true);
    shell::setActive(mainMenu, false);
    shell::setActive(levelSelection, false);
}

// Unlocking runs before the panel is shown, so the buttons appear with their locks already up to
// date. The two position flags are set as a pair, since backFromLevelSelection decides by them.
void MainMenu_Manager::showLevelSelection() {
    inLevelSelection = true;
    inSelectionScene = false;
    initLevelSelection();
    shell::setActive(mainMenu, false);
    shell::setActive(levelSelection, true);
    shell::setActive(selectionScene, false);
}

// Null means either that there is no such button or that the button has no child to serve as a
// lock. Callers that must tell these apart need their own range check, as selectLevel has.
SceneObject* MainMenu_Manager::lockOverlay(int level) const {
    if (level < 0 || static_cast<std::size_t>(level) >= Levels.size()) return nullptr;
    SceneObject* button = Levels[static_cast<std::size_t>(level)].get();
    return button && button->childCount() > 0 ? &button->child(0) : nullptr;
}

// The bound is inclusive, so a stored count of 0 opens button 0 and a count of 3 opens buttons 0
// to 3. Overlays are only switched off here; a lower count on a later call does not lock a button
// again.
void MainMenu_Manager::initLevelSelection() {
    totalLevelsUnlocked = engine().prefs().getInt(keys::TotalLevelsUnlocked, 0);
    // A count past the buttons (progress from a longer level list) opens every button there is.
    for (int i = 0; i <= totalLevelsUnlocked && static_cast<std::size_t>(i) < Levels.size(); ++i)
        if (SceneObject* lock = lockOverlay(i)) lock->setActive(false);
}

// The else keeps this to one step per call: showSelectionScene sets inSelectionScene, which a
// second plain test would act on at once. With neither flag set, the main panel is already up and
// nothing happens.
void MainMenu_Manager::backFromLevelSelection() {
    if (inLevelSelection) {
        inLevelSelection = false;
        showSelectionScene();
    } else if (inSelectionScene) {
        inSelectionScene = false;
        shell::setActive(selectionScene, false);
        shell::setActive(mainMenu, true);
    }
}

void MainMenu_Manager::selectLevel(int temp) {
    SceneObject* lock = lockOverlay(temp);
    if (temp < 0 || static_cast<std::size_t>(temp) >= Levels.size()) {
        engine().log().info(fmt::format("MainMenu_Manager: no level button {}", temp));
        return;
    }
    // The overlay itself is the lock state, so this depends on initLevelSelection having run. A
    // button without an overlay counts as open.
    if (lock && lock->activeSelf()) return;
    // Stored before the load begins, so the pick is in place whenever the gameplay scene starts.
    engine().prefs().setInt(keys::SelectedLevel, temp);
    startRoutine(LoadScene());
}

// Polls the load once per frame and copies its progress to the text and the bar, either of which
// may be absent.
Routine MainMenu_Manager::LoadScene() {
    shell::setActive(loadingPanel, true);
    std::shared_ptr<LoadOperation> load = engine().loadSceneAsync(kGameplayBuildIndex);
    if (!load) co_return;  // the catalogue said why in the log
    while (!load->isDone) {
        if (load->failed) co_return;
        if (loading_Text) loading_Text->text = shell::percentText(load->progress);
        if (LoadingBar) LoadingBar->setFillAmount(load->progress);
        // Hands control back to the engine until the next frame; without it the loop would hold up
        // the frame.
        co_await nextFrame();
    }
    Showad();
}

void MainMenu_Manager::settingsDialougStatus(bool temp) {
    shell::setActive(settingsDialoug, temp);
}

void MainMenu_Manager::SoundToggle() {
    // The old state is kept because both the sprite and the volume below are chosen from it after
    // the flip. Going from on to off shows SoundOff and sets the volume to 0.
    const bool wasOn = soundState;
    soundState = !soundState;
    if (soundButton) soundButton->sprite = wasOn ? SoundOff : soundOn;
    Audio::of(engine()).setListenerVolume(wasOn ? 0.f : 1.f);
}

void MainMenu_Manager::PlayButtonClickSound() {
    if (SoundManager* sound = SoundManager::live(engine())) sound->playButtonClickSound();
}

void MainMenu_Manager::Exitbtn() {
    engine().app().quit();
}

void MainMenu_Manager::HandleOnRewardedVideoCompleted() {
    // The sum is written back to the ledger before the labels are refreshed from it: 500 coins and
    // a coinstoadd of 100 show as 600.
    if (StoreScriptHandler* ledger = StoreScriptHandler::live(engine()))
        ledger->setTotalEarnedCoins(addCoins(ledger->getTotalEarnedCoins(), coinstoadd));
    updateCoins();
}

void MainMenu_Manager::onLateFrame() {
    if (!isLoading || !LoadingBar) return;
    LoadingBar->setFillAmount(LoadingBar->fillAmount + 0.006f);
    if (LoadingBar->fillAmount == 1.f) isLoading = false;
}

}  // namespace ts

namespace {
const ts::Registration<ts::MainMenu_Manager> mainMenu_ManagerRegistration{
    "MainMenu_Manager", [](ts::TypeBuilder<ts::MainMenu_Manager>& t) {
        using M = ts::MainMenu_Manager;
        // The strings are the names under which fields and operations are registered. They are
        // separate from the C++ names, so renaming a member leaves its registered name as it was.
        t.field("isLoading", &M::isLoading)
            .field("LoadingBar", &M::LoadingBar)
            .field("loading_Text", &M::loading_Text)
            .field("loadingPanel", &M::loadingPanel)
            .field("mainMenu", &M::mainMenu)
            .field("settingsDialoug", &M::settingsDialoug)
            .field("soundButton", &M::soundButton)
            .field("soundOn", &M::soundOn)
            .field("SoundOff", &M::SoundOff)
            .field("soundState", &M::soundState)
            .field("levelSelection", &M::levelSelection)
            .field("inLevelSelection", &M::inLevelSelection)
            .field("levelsParent", &M::levelsParent)
            .field("Levels", &M::Levels)
            .field("totalLevelsUnlocked", &M::totalLevelsUnlocked)
            .field("selectionScene", &M::selectionScene)
            .field("inSelectionScene", &M::inSelectionScene)
            .field("UserCoins", &M::UserCoins)
            .field("coinstoadd", &M::coinstoadd)
            .op("OnStart", &M::OnStart)
            .op("updateCoins", &M::updateCoins)
            .op("showSelectionScene", &M::showSelectionScene)
            .op("showLevelSelection", &M::showLevelSelection)
            .op("backFromLevelSelection", &M::backFromLevelSelection)
            .op("selectLevel", &M::selectLevel)
            .op("settingsDialougStatus", &M::settingsDialougStatus)
            .op("SoundToggle", &M::SoundToggle)
            .op("PlayButtonClickSound", &M::PlayButtonClickSound)
            .op("Exitbtn", &M::Exitbtn)
            .op("ShowRewardedVideo", &M::ShowRewardedVideo)
            .op("HandleOnRewardedVideoCompleted", &M::HandleOnRewardedVideoCompleted)
            .op("Showad", &M::Showad)
            .op("ShowNative", &M::ShowNative)
            .op("BackBtnAd", &M::BackBtnAd)
            .op("facebookLink", &M::facebookLink)
            .op("gPlusLink", &M::gPlusLink)
            .op("OpenPrivacyLink", &M::OpenPrivacyLink)
            .op("OpenMoreapps", &M::OpenMoreapps)
            .op("rateUsApp", &M::rateUsApp);
    }};
}  // namespace
