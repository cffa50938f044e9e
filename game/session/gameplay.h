#pragma once
// Runs one level of the level-mode ladder in "LevelMode": level placement, coins, completion
// reward, next level, pause. Triggers and the countdown reach it through instance(); the
// operations it shares with the other controllers (updateCounter, GameSuccess, success, Nextbtn,
// MainMenu, PauseGame, Resume) come from LadderController, driven by its mode-table entry.
#include <string_view>
#include <vector>

#include "engine/core/AssetRef.h"
#include "engine/core/Ref.h"
#include "game/session/RideController.h"

namespace ts {

class Canvas;
class Label;
class SceneObject;

class gameplay : public session::LadderController<gameplay> {
  public:
    /// Name of the scene this controller runs; the mode dispatch compares the active scene with it.
    static constexpr std::string_view kSceneName = "LevelMode";

    /// Activates the level named by "modelevels" and puts the finish line and riders on its
    /// markers.
    void StartLevels();
    /// Pays the reward once more and shows the doubled total.
    void coindouble();
    /// Loads "LevelMode" again; the same level plays.
    void replay();
    /// Loads "ChallangeMode".
    void restart();

    // Configured fields of its own; the ladder fields both ladder controllers have come from
    // LadderController. The scenes see them all in the order registered in the .cpp:
    // abcd, counter, count, counLast, scorecount, score, touchCanvas, value, Levels, Panels, coin
    // to coin_level7, hero, characters, heroposition, finish, finishposition, cam1, pauseScreen,
    // GamePaused, environment.
    /// Sky materials; one is drawn at random when the controller is created.
    std::vector<MaterialRef> abcd;
    /// Shows the reward of level 6 and its doubled total.
    Ref<Label> counLast;
    /// Not read by the controller.
    std::vector<Ref<SceneObject>> characters;
    /// The surroundings, switched on at level start.
    Ref<SceneObject> environment;
};

}  // namespace ts
