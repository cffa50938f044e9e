#pragma once
// Runs one shell level: copies the picked level's template into the scene, shows the loading
// screen, the optional cut-scene and the objective, then leaves play to the level's objects and
// countdown. Owns pause, the failed and completed screens, the payout and unlocking, restart,
// next and home, and the extra-time grant the countdown's offer leads to.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace ts {

class Engine;
class Image;
class Label;
class LevelModel_Handler;
class SceneObject;

class GameplayScript_Handler : public Component {
  public:
    /// Build index of the shell's home (the game's main menu).
    static constexpr int kHomeBuildIndex = 1;
    /// Music volume while a level plays.
    static constexpr float kGameplayMusicVolume = 0.65f;
    /// Time scale of the pause and failed screens: the world creeps on at a hundredth.
    static constexpr double kPausedTimeScale = 0.01;
    /// Coins added per step of the completed screen's count-up.
    static constexpr int kCountUpStep = 25;

    /// The class-wide reference `gsh` of this engine run.
    static Ref<GameplayScript_Handler>& gsh(Engine& engine);
    /// The live handler of this run, or null.
    static GameplayScript_Handler* live(Engine& engine);

    /// Copies level `temp` (the last level, with a log line, when there is no such entry) to the
    /// handler's pose and keeps the copy and its level model.
    void spawnLevel(int temp);
    LevelModel_Handler* returnLevelModelHandler() const;
    /// Shows the objective dialog with the level's objective, once per handler.
    void ObjectiveDialoug();
    /// Starts the level's countdown by activating its object.
    void displayTimerScript();
    void showButtons();
    void hideButtons();
    void playButtonSound();
    /// Skip button: marks the cut-scene skipped (the button also binds skipCutSceneHandler).
    void skipButtonPressed();
    /// Pause screen up, time scale 0.01.
    void pauseGameDialoug();
    void resumeGameplay();
    /// Reloads this scene asynchronously behind the loading screen.
    void restartGame();
    /// Loads build index 1 asynchronously.
    void home();
    /// The next level in this scene, or home after the last one.
    void next();
    /// Ends the level: true completed, false failed, shown after 2 s of scaled time.
    void levelFail_CompleteStatusEvent(bool temp);
    /// Does nothing by itself: the scene's reward button shows the video.
    void ShowRewardedVideo() {}
    /// The extra-time grant: more time, both countdown flags cleared, counting again, offer gone.
    void HandleRewardBasedVideoRewarded();
    void HandleonRewardedVideoViewedSuccessfull();

    // Fields, in declaration order; those without a scene value are marked.
    Ref<SceneObject> objDialoug;
    Ref<Label> objText;
    std::vector<Ref<SceneObject>> gpButtons;
    Ref<SceneObject> loadingScreen;
    /// Seconds of scaled time.
    float loadingScreenDisplayTime = 2;
    Ref<Image> LoadingImage;
    /// While set, the loading bar fills by itself, 0.003 per physics step.
    bool Isloading = false;
    Ref<Label> loading_Text;
    Ref<SceneObject> pauseScreen;
    Ref<SceneObject> failedScreen;
    Ref<SceneObject> completeScreen;
    /// Level templates; entry i is shell level i.
    std::vector<Ref<SceneObject>> Levels;
    /// Not configured: the objective dialog has been shown.
    bool primaryObjectives = false;
    int selectedLevel = 0;
    int unlockedLevel = 0;
    /// The cut-scene's skip button.
    Ref<SceneObject> skipCutScene;
    Ref<Label> totalCoinsEarned;
    Ref<Label> timerText;
    /// Not configured: this run's copy of the level template.
    Ref<SceneObject> spawnedLevel;
    /// Not configured: the level model of `spawnedLevel`.
    Ref<LevelModel_Handler> currentLevelModel;
    /// Not configured: the balance after the payout, the count-up's target.
    std::int32_t totalCoins = 0;
    /// The extra-time offer panel.
    Ref<SceneObject> rewardedAd;
    Ref<Image> spinnerImage;
    /// Seconds added by the extra-time grant.
    float timeToBeAlotedAfterRewardedVideo = 30;

  protected:
    void onCreate() override;
    void onStart() override;
    void onLateFrame() override;
    void onPhysicsStep() override;

  private:
    void clickSound();
    Routine loadingScreenHandler();
    Routine LoadScene();
    Routine levelFail_CompleteStatus(bool temp);
    Routine delayedTotalCoinAdder();
    void levelFailedDialoug();
    void levelCompleteDialoug();
};

}  // namespace ts
