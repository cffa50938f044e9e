#pragma once
// Runs one level of the challenge ladder in "ChallangeMode": the level-mode controller's twin with
// its own keys, progress component and ad requests through the facade's ad caller, all read from
// its mode-table entry by the operations it shares through LadderController.
#include <string_view>
#include <vector>

#include "engine/core/AssetRef.h"
#include "engine/core/Ref.h"
#include "game/session/RideController.h"

namespace ts {

class Canvas;
class Label;
class SceneObject;

class Chllange : public session::LadderController<Chllange> {
  public:
    /// Name of the scene this controller runs; the mode dispatch compares the active scene with it.
    static constexpr std::string_view kSceneName = "ChallangeMode";

    /// Activates the level named by "chlevels" and puts the finish line and riders on its markers.
    void StartLevelschallenge();
    /// Pays the reward once more and shows the doubled total.
    void coin_double();
    /// Loads "LevelMode".
    void replay();
    /// Loads "ChallangeMode" again; the same level plays.
    void restart();

    // Configured fields (and state), in declaration order.
    /// Sky materials; one is drawn at random when the controller is created.
    std::vector<MaterialRef> ab;
    /// Not read by the controller; kept for the scenes that set it.
    int counter = 0;
    /// Shows the reward of levels 0 to 5 and its doubled total.
    Ref<Label> count;
    /// Shows the reward of level 6 and its doubled total.
    Ref<Label> countlast;
    /// Shows `score` after each coin.
    Ref<Label> scorecount;
    /// 50 for each coin picked up in this attempt (raised by the coin trigger).
    int score = 0;
    /// The on-screen riding controls; off while paused, failed or finished.
    Ref<Canvas> touchCanvas;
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
    /// What Nextbtn stores as the counter once the counter has reached 6.
    int value = 0;
    /// The surroundings, switched on at level start.
    Ref<SceneObject> Environment;
};

}  // namespace ts
