#pragma once
// Runs the free ride of "AdventureMode": typed instructions while time stands still, then the ride
// with time pick-ups counted as coins, pause and the end panels. updateCounter, MainMenu,
// PauseGame and Resume come from RideController, driven by its mode-table entry.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AssetRef.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/session/RideController.h"

namespace ts {

class Canvas;
class Label;
class SceneObject;

class adventure : public session::RideController<adventure> {
  public:
    /// Name of the scene this controller runs; the mode dispatch compares the active scene with it.
    static constexpr std::string_view kSceneName = "AdventureMode";
    /// Real seconds between two typed characters.
    static constexpr double kTypingStep = 0.06;

    /// Success: pauses, shows Panels[1] and asks for an interstitial; pays nothing.
    void GameSuccess();
    /// Closes the instructions and starts the ride.
    void OKbutton();
    /// Loads "AdventureMode" again.
    void restart();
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
    void onStart() override;
};

}  // namespace ts
