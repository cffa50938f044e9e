#pragma once
// One shell level's settings, on its level template: objective text, cut-scene, time allowance
// and its countdown, which it hands the allowance and the gameplay handler's label.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace ts {

class TimerScript;

class LevelModel_Handler : public Component {
  public:
    /// The cut-scene's timed sequence; run by the gameplay handler.
    Routine cutSceneCalled();
    /// Ends the cut-scene at once: buttons and objective on, then `onCutSceneEndEvent`. Invoked on
    /// an inactive level template, it acts on the gameplay handler's current level model.
    void skipCutSceneHandler();

    // Configured fields, in declaration order.
    std::string primaryObjective;
    bool containsCutScene = false;
    /// Set when the player skips the cut-scene.
    bool skipCutScene = false;
    /// Seconds of scaled time.
    float cutSceneDuration = 0;
    Event onCutSceneEndEvent;
    /// Seconds; the level's time allowance.
    float timeAloted = 60;
    /// Its object stays inactive until the handler's displayTimerScript.
    Ref<TimerScript> timerScript;

  protected:
    void onStart() override;

  private:
    void endCutScene();
};

}  // namespace ts
