/*
 * Runs a level scene from loading to its end panel. onStart reads the stored level, spawns a copy
 * of it and starts the loading routine, which leads to either the cut scene or the objective
 * panel. The end of a level arrives through levelFail_CompleteStatusEvent, and after a delay the
 * failed or complete panel opens. The stored level number links one scene load to the next: next
 * raises it and reloads the scene, and onStart reads it again.
 */
#include "game/shell/GameplayScript_Handler.h"

#include <fmt/format.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/TypeBuilder.h"
#include "engine/kit/Bicycle.h"
#include "engine/kit/RideEffects.h"
#include "engine/services/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/records/RideRecorder.h"
#include "game/save/CoinMath.h"
#include "game/save/PrefKeys.h"
#include "game/shell/LevelModel_Handler.h"
#include "game/shell/ShellSupport.h"
#include "game/shell/SoundManager.h"
#include "game/shell/StoreScriptHandler.h"
#include "game/shell/TimerScript.h"

namespace ts {

// Returns the engine's slot by reference, so that onCreate can fill it; live gives a plain pointer
// that is null while no handler is present.
Ref<GameplayScript_Handler>& GameplayScript_Handler::gsh(Engine& engine) {
    return shell::slot<GameplayScript_Handler>(engine);
}

GameplayScript_Handler* GameplayScript_Handler::live(Engine& engine) {
    return shell::live<GameplayScript_Handler>(engine);
}

// The first live handler keeps the slot and a second one does not replace it. The time scale is
// reset so that the level does not begin at a scale left over from a pause.
void GameplayScript_Handler::onCreate() {
    engine().clock().setTimeScale(1);
    if (!live(engine())) gsh(engine()) = Ref<GameplayScript_Handler>(this);
    hideButtons();
}

void GameplayScript_Handler::onStart() {
    Engine& e = engine();
    PreferenceStore& prefs = e.prefs();
    selectedLevel = prefs.getInt(keys::SelectedLevel, 0);
    unlockedLevel = prefs.getInt(keys::TotalLevelsUnlocked, 0);
    if (SoundManager* sound = SoundManager::live(e))
        sound->playGameplaySounds(kGameplayMusicVolume);
    // Written only while the stored value is 0 or absent; another value is kept.
    if (prefs.getInt(keys::ComingFromGP, 0) == 0) prefs.setInt(keys::ComingFromGP, 1);
    // The level must be spawned before the routine starts, because the routine reads
    // currentLevelModel to choose between cut scene and objective.
    spawnLevel(selectedLevel);
    startRoutine(loadingScreenHandler());
}

// Escape only opens the pause screen; closing it takes resumeGameplay.
void GameplayScript_Handler::onLateFrame() {
    if (engine().input().wentDown(Key::Escape)) pauseGameDialoug();
}

void GameplayScript_Handler::onPhysicsStep() {
    if (!Isloading || !LoadingImage) return;
    LoadingImage->setFillAmount(LoadingImage->fillAmount + 0.003f);
    if (LoadingImage->fillAmount == 1.f) Isloading = false;
}

// Spawns a copy of the chosen level and remembers the copy and its level model. An index outside
// the list falls back to the last entry: with 5 levels, 7 becomes 4. An empty list or an empty
// entry is logged and spawns nothing, which leaves currentLevelModel as it was.
void GameplayScript_Handler::spawnLevel(int temp) {
    Engine& e = engine();
    if (Levels.empty()) {
        e.log().info("GameplayScript_Handler: no levels configured, nothing to play");
        return;
    }
    const int last = static_cast<int>(Levels.size()) - 1;
    // A stale pick (the level list shrank since it was stored) plays the last level rather
    // than reading past the list.
    if (temp < 0 || temp > last) {
        e.log().info(
            fmt::format("GameplayScript_Handler: SelectedLevel {} is outside Levels ({} entries), "
                        "playing level {}",
                        temp, Levels.size(), last));
        temp = last;
    }
    // Keeps the corrected index, which levelCompleteDialoug uses for the reward. The stored
    // preference is not corrected, and next reads that one.
    selectedLevel = temp;
    SceneObject* original = Levels[static_cast<std::size_t>(temp)].get();
    if (!original) {
        e.log().info(
            fmt::format("GameplayScript_Handler: Levels[{}] is empty, nothing to play", temp));
        return;
    }
    SceneObject& copy = e.instantiate(*original, transform().position(), transform().rotation());
    // The configured original may be inactive, so the copy is switched on explicitly.
    copy.setActive(true);
    spawnedLevel = Ref<SceneObject>(&copy);
    // Stays empty if the copy holds no level model; the methods that use it test for that.
    currentLevelModel = Ref<LevelModel_Handler>(copy.getInChildren<LevelModel_Handler>(true));
}

LevelModel_Handler* GameplayScript_Handler::returnLevelModelHandler() const {
    return currentLevelModel.get();
}

// Shows the loading screen for loadingScreenDisplayTime, then branches. With a cut scene the
// objective panel is not opened from here, and the skip button appears halfway: after 4 seconds of
// an 8-second scene.
Routine GameplayScript_Handler::loadingScreenHandler() {
    shell::setActive(loadingScreen, true);
    co_await seconds(loadingScreenDisplayTime);
    shell::setActive(loadingScreen, false);
    LevelModel_Handler* model = currentLevelModel.get();
    if (model && model->containsCutScene) {
        hideButtons();
        // Read before the wait, so the model is not touched again after the routine resumes.
        const double half = model->cutSceneDuration * 0.5;
        startRoutine(model->cutSceneCalled());
        co_await seconds(half);
        shell::setActive(skipCutScene, true);
        co_return;
    }
    ObjectiveDialoug();
}

// Opens the objective panel once; the flag turns later calls into no-ops. The text is written only
// if both the label and a level model exist.
void GameplayScript_Handler::ObjectiveDialoug() {
    if (primaryObjectives) return;
    primaryObjectives = true;
    shell::setActive(objDialoug, true);
    if (objText && currentLevelModel) objText->text = currentLevelModel->primaryObjective;
}

void GameplayScript_Handler::displayTimerScript() {
    if (currentLevelModel && currentLevelModel->timerScript)
        currentLevelModel->timerScript->object().setActive(true);
}

void GameplayScript_Handler::showButtons() {
    shell::setActiveAll(gpButtons, true);
}
void GameplayScript_Handler::hideButtons() {
    shell::setActiveAll(gpButtons, false);
}

// Stays silent when no SoundManager is live, so a level scene also works without one.
void GameplayScript_Handler::clickSound() {
    if (SoundManager* sound = SoundManager::live(engine())) sound->playButtonClickSound();
}

void GameplayScript_Handler::playButtonSound() {
    clickSound();
}

// Only raises a flag on the level model; the running cut-scene routine is not stopped from here.
void GameplayScript_Handler::skipButtonPressed() {
    clickSound();
    if (currentLevelModel) currentLevelModel->skipCutScene = true;
}

// Reached from a button and from Escape. resumeGameplay is the counterpart that hides the screen
// and restores the scale to 1.
void GameplayScript_Handler::pauseGameDialoug() {
    clickSound();
    shell::setActive(pauseScreen, true);
    engine().clock().setTimeScale(kPausedTimeScale);
}

void GameplayScript_Handler::resumeGameplay() {
    clickSound();
    shell::setActive(pauseScreen, false);
    engine().clock().setTimeScale(1);
}

// The time scale goes back to 1 before the load, since this can be called while the game is
// paused.
void GameplayScript_Handler::restartGame() {
    clickSound();
    shell::setActive(loadingScreen, true);
    engine().clock().setTimeScale(1);
    startRoutine(LoadScene());
}

// Reloads the active scene and copies the load's progress to the label and bar once per frame.
// Without a load operation it ends at once, and a failed load ends the loop just as a finished one
// does.
Routine GameplayScript_Handler::LoadScene() {
    shell::setActive(loadingScreen, true);
    std::shared_ptr<LoadOperation> load = engine().loadSceneAsync(engine().activeSceneName());
    if (!load) co_return;
    while (!load->isDone && !load->failed) {
        if (loading_Text) loading_Text->text = shell::percentText(load->progress);
        if (LoadingImage) LoadingImage->setFillAmount(load->progress);
        co_await nextFrame();
    }
}

void GameplayScript_Handler::home() {
    clickSound();
    shell::setActive(loadingScreen, true);
    engine().clock().setTimeScale(1);
    // Without a scene at that index the catalogue logs it and the level stays as it is.
    engine().loadSceneAsync(kHomeBuildIndex);
}

// Advances the stored level and reloads the scene, whose onStart picks the new number up. With 5
// levels, a stored 3 becomes 4, while a stored 4 is the last and goes home.
void GameplayScript_Handler::next() {
    clickSound();
    Engine& e = engine();
    e.clock().setTimeScale(1);
    const int stored = e.prefs().getInt(keys::SelectedLevel, 0);
    // The cast to int matters for an empty list: the limit becomes -1 and the call goes home,
    // where unsigned arithmetic would wrap to a huge limit.
    if (stored >= static_cast<int>(Levels.size()) - 1) {
        home();
        return;
    }
    e.prefs().setInt(keys::SelectedLevel, stored + 1);
    e.loadScene(e.activeSceneName());
}

// On success the recorder is told and the confetti thrown right away; only the panel waits for the
// routine. Without a bicycle in the scene the confetti is left out.
void GameplayScript_Handler::levelFail_CompleteStatusEvent(bool temp) {
    if (temp) {
        RideRecorder::finishReached(engine());
        // The finish has no place of its own for confetti: it flies up around the rider there.
        if (const SceneObject* bike = engine().find(Bicycle::kBodyName))
            RideEffects::celebrate(engine(), bike->transform().position() + Vec3{0, 2, 0});
    }
    startRoutine(levelFail_CompleteStatus(temp));
}

// Hides the riding buttons first, so they are gone during the two seconds before the panel opens.
Routine GameplayScript_Handler::levelFail_CompleteStatus(bool temp) {
    hideButtons();
    co_await seconds(2);
    if (temp)
        levelCompleteDialoug();
    else
        levelFailedDialoug();
}

void GameplayScript_Handler::levelFailedDialoug() {
    shell::setActive(failedScreen, true);
    engine().clock().setTimeScale(kPausedTimeScale);
}

// Opens the complete panel, unlocks the next level and pays the reward. Unlike levelFailedDialoug,
// it leaves the time scale alone.
void GameplayScript_Handler::levelCompleteDialoug() {
    Engine& e = engine();
    shell::setActive(completeScreen, true);
    PreferenceStore& prefs = e.prefs();
    const int unlocked = prefs.getInt(keys::TotalLevelsUnlocked, 0);
    // Only finishing the newest unlocked level unlocks another: with 5 levels and 2 unlocked,
    // finishing 2 stores 3, finishing 1 stores nothing, and an unlocked 4 is already the last
    // index.
    if (prefs.getInt(keys::SelectedLevel, 0) == unlocked &&
        unlocked < static_cast<int>(Levels.size()) - 1) {
        prefs.setInt(keys::TotalLevelsUnlocked, unlocked + 1);
        unlockedLevel = unlocked + 1;
    }
    StoreScriptHandler* ledger = StoreScriptHandler::live(e);
    // Without a ledger the panel and the unlock remain, but no coins are paid or counted up.
    if (!ledger) return;
    const int reward = ledger->getRewardOfLevel(selectedLevel);
    ledger->setTotalEarnedCoins(addCoins(ledger->getTotalEarnedCoins(), reward));
    // Read back from the ledger, so the count-up ends at the balance the ledger reports.
    totalCoins = ledger->getTotalEarnedCoins();
    startRoutine(delayedTotalCoinAdder());
}

// Counts the label up from 0 in steps of kCountUpStep, with a short wait before each update.
Routine GameplayScript_Handler::delayedTotalCoinAdder() {
    // Wide enough that the last step past a balance near the 32-bit limit cannot overflow.
    for (std::int64_t counter = 0; counter < totalCoins; counter += kCountUpStep) {
        co_await seconds(0.01);
        if (totalCoinsEarned) totalCoinsEarned->text = std::to_string(counter);
    }
    // The loop stops short of the balance, so this writes the exact figure; for a balance of 0 it
    // is the only write.
    if (totalCoinsEarned) totalCoinsEarned->text = std::to_string(totalCoins);
}

// Gives the level's timer extra time and starts its countdown again. The ad panel is hidden and
// the spinner emptied even if the level has no timer.
void GameplayScript_Handler::HandleRewardBasedVideoRewarded() {
    TimerScript* timer = currentLevelModel ? currentLevelModel->timerScript.get() : nullptr;
    if (timer) {
        timer->time += timeToBeAlotedAfterRewardedVideo;
        // Both stop flags are cleared before the countdown routine starts, so that it does not
        // begin with a stop already requested.
        timer->stopTimer = false;
        timer->stopSpinner = false;
        startRoutine(timer->StartCoundownTimer());
    }
    shell::setActive(rewardedAd, false);
    if (spinnerImage) spinnerImage->setFillAmount(0);
}

// A second registered name for the same reward step, so calling both would grant the time twice.
void GameplayScript_Handler::HandleonRewardedVideoViewedSuccessfull() {
    HandleRewardBasedVideoRewarded();
}

}  // namespace ts

namespace {
// Makes the handler's fields and operations available by name. The strings are separate from the
// C++ identifiers, so renaming a member does not change the registered name.
const ts::Registration<ts::GameplayScript_Handler> gameplayScript_HandlerRegistration{
    "GameplayScript_Handler", [](ts::TypeBuilder<ts::GameplayScript_Handler>& t) {
        using G = ts::GameplayScript_Handler;
        t.field("objDialoug", &G::objDialoug)
            .field("objText", &G::objText)
            .field("gpButtons", &G::gpButtons)
            .field("loadingScreen", &G::loadingScreen)
            .field("loadingScreenDisplayTime", &G::loadingScreenDisplayTime)
            .field("LoadingImage", &G::LoadingImage)
            .field("Isloading", &G::Isloading)
            .field("loading_Text", &G::loading_Text)
            .field("pauseScreen", &G::pauseScreen)
            .field("failedScreen", &G::failedScreen)
            .field("completeScreen", &G::completeScreen)
            .field("Levels", &G::Levels)
            .field("primaryObjectives", &G::primaryObjectives)
            .field("selectedLevel", &G::selectedLevel)
            .field("unlockedLevel", &G::unlockedLevel)
            .field("skipCutScene", &G::skipCutScene)
            .field("totalCoinsEarned", &G::totalCoinsEarned)
            .field("timerText", &G::timerText)
            .field("spawnedLevel", &G::spawnedLevel)
            .field("currentLevelModel", &G::currentLevelModel)
            .field("totalCoins", &G::totalCoins)
            .field("rewardedAd", &G::rewardedAd)
            .field("spinnerImage", &G::spinnerImage)
            .field("timeToBeAlotedAfterRewardedVideo", &G::timeToBeAlotedAfterRewardedVideo)
            .op("spawnLevel", &G::spawnLevel)
            .op("ObjectiveDialoug", &G::ObjectiveDialoug)
            .op("displayTimerScript", &G::displayTimerScript)
            .op("showButtons", &G::showButtons)
            .op("hideButtons", &G::hideButtons)
            .op("playButtonSound", &G::playButtonSound)
            .op("skipButtonPressed", &G::skipButtonPressed)
            .op("pauseGameDialoug", &G::pauseGameDialoug)
            .op("resumeGameplay", &G::resumeGameplay)
            .op("restartGame", &G::restartGame)
            .op("home", &G::home)
            .op("next", &G::next)
            .op("levelFail_CompleteStatusEvent", &G::levelFail_CompleteStatusEvent)
            .op("ShowRewardedVideo", &G::ShowRewardedVideo)
            .op("HandleRewardBasedVideoRewarded", &G::HandleRewardBasedVideoRewarded)
            .op("HandleonRewardedVideoViewedSuccessfull",
                &G::HandleonRewardedVideoViewedSuccessfull);
    }};
}  // namespace
