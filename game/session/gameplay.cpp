/*
 * Supplies the level-mode controller's own operations and makes the whole controller known to the
 * engine by name. The operations are thin: level placement and the reward are handed to session
 * functions that work on the controller itself, and the other two load a scene. The remaining
 * registered operations are inherited, and their bodies are instantiated here for this class.
 */
#include "game/session/gameplay.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "game/session/Chllange.h"
#include "game/session/ModeSteps.h"

namespace ts {

void gameplay::StartLevels() {
    session::placeLadderLevel(*this);
}

// The flag true asks payReward for the doubled variant.
void gameplay::coindouble() {
    session::payReward(*this, true);
}

void gameplay::replay() {
    engine().loadScene(kSceneName);
}

// Unlike replay, this leaves the level ladder for the challenge scene.
void gameplay::restart() {
    engine().loadScene(Chllange::kSceneName);
}

// The shared operations' bodies, for this class.
template class session::RideController<gameplay>;
// An explicit instantiation does not cover members inherited from a base class, so each of the two
// templates needs its own line. A file that sees only their declarations relies on these for
// linking.
template class session::LadderController<gameplay>;

namespace {
// Inherited members are listed through gameplay as well, so scenes find them under one type name.
const Registration<gameplay> gameplayRegistration{
    "gameplay", [](TypeBuilder<gameplay>& t) {
        // Scenes see the fields in this order, so a new field must also be fitted into the list in
        // the header.
        t.field("abcd", &gameplay::abcd)
            .field("counter", &gameplay::counter)
            .field("count", &gameplay::count)
            .field("counLast", &gameplay::counLast)
            .field("scorecount", &gameplay::scorecount)
            .field("score", &gameplay::score)
            .field("touchCanvas", &gameplay::touchCanvas)
            .field("value", &gameplay::value)
            .field("Levels", &gameplay::Levels)
            .field("Panels", &gameplay::Panels)
            .field("coin", &gameplay::coin)
            .field("coins", &gameplay::coins)
            .field("coin_level3", &gameplay::coin_level3)
            .field("coin_level4", &gameplay::coin_level4)
            .field("coin_level5", &gameplay::coin_level5)
            .field("coin_level6", &gameplay::coin_level6)
            .field("coin_level7", &gameplay::coin_level7)
            .field("hero", &gameplay::hero)
            .field("characters", &gameplay::characters)
            .field("heroposition", &gameplay::heroposition)
            .field("finish", &gameplay::finish)
            .field("finishposition", &gameplay::finishposition)
            .field("cam1", &gameplay::cam1)
            .field("pauseScreen", &gameplay::pauseScreen)
            .field("GamePaused", &gameplay::GamePaused)
            .field("environment", &gameplay::environment)
            .op("StartLevels", &gameplay::StartLevels)
            .op("updateCounter", &gameplay::updateCounter)
            .op("GameSuccess", &gameplay::GameSuccess)
            .op("success", &gameplay::success)
            .op("coindouble", &gameplay::coindouble)
            .op("Nextbtn", &gameplay::Nextbtn)
            .op("replay", &gameplay::replay)
            .op("restart", &gameplay::restart)
            .op("MainMenu", &gameplay::MainMenu)
            .op("PauseGame", &gameplay::PauseGame)
            .op("Resume", &gameplay::Resume);
    }};
}  // namespace

}  // namespace ts
