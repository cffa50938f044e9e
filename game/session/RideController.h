#pragma once
// What every session controller does the same way, written once for the controller class X and
// driven by X's entry of the mode table. The bodies stand in ModeSteps.h; each controller's .cpp
// instantiates them for its class. A ladder controller adds the level flow of LadderController.
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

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

  protected:
    /// The level start.
    void onStart() override;
};

}  // namespace ts::session
