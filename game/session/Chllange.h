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

    // Configured fields of its own; the ladder fields both ladder controllers have come from
    // LadderController. The scenes see them all in the order registered in the .cpp:
    // ab, counter, count, countlast, scorecount, score, touchCanvas, Levels, Panels, coin to
    // coin_level7, hero, heroposition, finish, finishposition, cam1, pauseScreen, GamePaused,
    // value, Environment.
    /// Sky materials; one is drawn at random when the controller is created.
    std::vector<MaterialRef> ab;
    /// Shows the reward of level 6 and its doubled total.
    Ref<Label> countlast;
    /// The surroundings, switched on at level start.
    Ref<SceneObject> Environment;
};

}  // namespace ts
