#pragma once
// Runs the free ride of "AdventureMode": typed instructions while time stands still, then the ride
// with time pick-ups counted as coins, pause and the end panels.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AssetRef.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace ts {

class Canvas;
class Engine;
class Label;
class SceneObject;

class adventure : public Component {
  public:
    /// Name of the scene this controller runs; the mode dispatch compares the active scene with it.
    static constexpr std::string_view kSceneName = "AdventureMode";
    /// Real seconds between two typed characters.
    static constexpr double kTypingStep = 0.06;

    /// The controller of the running scene in this engine run; empty when there is none.
    static Ref<adventure>& instance(Engine& engine);

    /// Shows `counter` and adds 50 to the saved coin balance; the time pick-up calls it after
    /// raising `counter`.
    void updateCounter();
    /// Success: pauses, shows Panels[1] and asks for an interstitial; pays nothing.
    void GameSuccess();
    /// Closes the instructions and starts the ride.
    void OKbutton();
    /// Shows the pause panel, pauses and asks for an interstitial.
    void PauseGame();
    /// Hides the pause panel and lets the ride go on.
    void Resume();
    /// Loads "AdventureMode" again.
    void restart();
    /// Loads "MainMenu Scene".
    void MainMenu();
    /// Pauses and shows the instructions panel.
    void Display();
    /// The typing routine: types `msg` into `text1`, one character per kTypingStep of real time.
    Routine TextTyper(std::string msg);

    // Configured fields (and state), in declaration order.
    /// Sky materials; one is drawn at random when the controller is created.
    std::vector<MaterialRef> abc;
    /// The on-screen riding controls; off while instructions, pause or an end panel show.
    Ref<Canvas> touchCanvas;
    /// End panels: 0 failure, 1 success.
    std::vector<Ref<SceneObject>> Panels;
    /// 50 for each time pick-up collected (raised by the pick-up).
    int counter = 0;
    /// Shows `counter`.
    Ref<Label> count;
    /// The instructions panel.
    Ref<SceneObject> displaypanel;
    /// The instructions typed onto the instructions panel.
    std::string InstructionText;
    /// The label the instructions are typed into.
    Ref<Label> text1;
    /// The pause panel.
    Ref<SceneObject> pauseScreen;
    /// While true the per-frame step holds the time scale at 0.
    bool GamePaused = false;
    /// The surroundings, switched on at the start.
    Ref<SceneObject> env;

  protected:
    void onCreate() override;
    void onStart() override;
    void onFrame() override;
};

}  // namespace ts
