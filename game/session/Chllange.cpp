/*
 * Gives the challenge ladder controller its own scene-facing operations and registers them
 * together with its fields. The level start calls StartLevelschallenge through the mode table's
 * `place` pointer; finishing a level pays through success, and coin_double pays on top of that.
 * Placement and payment both read the level from the saved preferences, so nothing here remembers
 * which level is being played.
 */
#include "game/session/Chllange.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "game/session/ModeSteps.h"
#include "game/session/gameplay.h"

namespace ts {

// During the level start this runs after cam1 is switched on, since this mode's entry sets
// `cameraFirst`. An unset level key reads as 0, which places the first level.
void Chllange::StartLevelschallenge() {
    session::placeLadderLevel(*this);
}

void Chllange::coin_double() {
    session::payReward(*this, true);
}

void Chllange::replay() {
    engine().loadScene(gameplay::kSceneName);
}

// Writes no preference, so the reloaded scene's level start reads the same level key again.
void Chllange::restart() {
    engine().loadScene(kSceneName);
}

// The shared operations' bodies, for this class.
template class session::RideController<Chllange>;
// Explicitly instantiating this class does not instantiate its base's member functions, so
// RideController needs its own line above.
template class session::LadderController<Chllange>;

namespace {
const Registration<Chllange> chllangeRegistration{
    "Chllange", [](TypeBuilder<Chllange>& t) {
        // The compiler checks the member pointers but not the strings, so renaming a member leaves
        // its registered name unchanged.
        t.field("ab", &Chllange::ab)
            .field("counter", &Chllange::counter)
            .field("count", &Chllange::count)
            .field("countlast", &Chllange::countlast)
            .field("scorecount", &Chllange::scorecount)
            .field("score", &Chllange::score)
            .field("touchCanvas", &Chllange::touchCanvas)
            .field("Levels", &Chllange::Levels)
            .field("Panels", &Chllange::Panels)
            .field("coin", &Chllange::coin)
            .field("coins", &Chllange::coins)
            .field("coin_level3", &Chllange::coin_level3)
            .field("coin_level4", &Chllange::coin_level4)
            .field("coin_level5", &Chllange::coin_level5)
            .field("coin_level6", &Chllange::coin_level6)
            .field("coin_level7", &Chllange::coin_level7)
            .field("hero", &Chllange::hero)
            .field("heroposition", &Chllange::heroposition)
            .field("finish", &Chllange::finish)
            .field("finishposition", &Chllange::finishposition)
            .field("cam1", &Chllange::cam1)
            .field("pauseScreen", &Chllange::pauseScreen)
            .field("GamePaused", &Chllange::GamePaused)
            .field("value", &Chllange::value)
            .field("Environment", &Chllange::Environment)
            .op("StartLevelschallenge", &Chllange::StartLevelschallenge)
            .op("updateCounter", &Chllange::updateCounter)
            .op("GameSuccess", &Chllange::GameSuccess)
            .op("success", &Chllange::success)
            .op("coin_double", &Chllange::coin_double)
            .op("Nextbtn", &Chllange::Nextbtn)
            .op("replay", &Chllange::replay)
            .op("restart", &Chllange::restart)
            .op("MainMenu", &Chllange::MainMenu)
            .op("PauseGame", &Chllange::PauseGame)
            .op("Resume", &Chllange::Resume);
    }};
}  // namespace

}  // namespace ts
