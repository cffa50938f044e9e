#pragma once
// What every session controller does the same way, written once for the controller class X and
// driven by X's entry of the mode table. The bodies stand in ModeSteps.h; each controller's .cpp
// instantiates them for its class. A ladder controller adds the level flow of LadderController.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

namespace ts {
class Canvas;
class Label;
class SceneObject;
}  // namespace ts

namespace ts::session {

template <class X>
class RideController : public Component {
  public:
    /// The controller of the running scene in this engine run; empty when there is none.
    static Ref<X>& instance(Engine& engine) { return engine.state<Slot>().controller; }

    /// Shows the pick-up score and adds 50 to the saved coin balance; the pick-up calls it after
    /// raising the score.
    void updateCounter();
    /// Loads "MainMenu Scene".
    void MainMenu();
    /// Shows the pause panel, pauses and asks for an interstitial.
    void PauseGame();
    /// Hides the pause panel and lets the ride go on.
    void Resume();

  protected:
    /// Sky pick and the take-over of `instance`.
    void onCreate() override;
    /// Time scale 0 while paused, 1 otherwise.
    void onFrame() override;

  private:
    struct Slot {
        Ref<X> controller;
    };
};

template <class X>
class LadderController : public RideController<X> {
  public:
    /// Completion: end panel, reward, pause, interstitial request.
    void GameSuccess();
    /// Pays and shows the completion reward of the current level (nothing for an unlisted level).
    void success();
    /// Advances the level through the mode's progress component and reloads the mode scene.
    void Nextbtn();

    // The configured fields (and state) both ladder controllers have.
    /// Not read by the controller; kept for the scenes that set it.
    int counter = 0;
    /// Shows the reward of levels 0 to 5 and its doubled total.
    Ref<Label> count;
    /// Shows `score` after each coin.
    Ref<Label> scorecount;
    /// 50 for each coin picked up in this attempt (raised by the coin trigger).
    int score = 0;
    /// The on-screen riding controls; off while paused, failed or finished.
    Ref<Canvas> touchCanvas;
    /// What Nextbtn stores as the counter once the counter has reached 6.
    int value = 0;
    /// One object per level index, all inactive in the scene; only the played one is switched on.
    std::vector<Ref<SceneObject>> Levels;
    /// End panels: 0 level complete, 1 level failed, 2 last level complete.
    std::vector<Ref<SceneObject>> Panels;
    /// Not read by the controller.
    std::vector<Ref<SceneObject>> coin;
    /// Not read by the controller.
    std::vector<Ref<SceneObject>> coins;
    /// Not read by the controller.
    std::vector<Ref<SceneObject>> coin_level3;
    /// Not read by the controller.
    std::vector<Ref<SceneObject>> coin_level4;
    /// Not read by the controller.
    std::vector<Ref<SceneObject>> coin_level5;
    /// Not read by the controller.
    std::vector<Ref<SceneObject>> coin_level6;
    /// Not read by the controller.
    std::vector<Ref<SceneObject>> coin_level7;
    /// Rider-and-bicycle roots, all put on the level's start marker.
    std::vector<Ref<SceneObject>> hero;
    /// Start marker per level index.
    std::vector<Ref<SceneObject>> heroposition;
    /// The finish line, moved to each level's finish marker.
    Ref<SceneObject> finish;
    /// Finish marker per level index.
    std::vector<Ref<SceneObject>> finishposition;
    /// The riding camera, switched on at level start.
    Ref<SceneObject> cam1;
    /// The pause panel.
    Ref<SceneObject> pauseScreen;
    /// While true the per-frame step holds the time scale at 0.
    bool GamePaused = false;

  protected:
    /// The level start.
    void onStart() override;
};

}  // namespace ts::session
