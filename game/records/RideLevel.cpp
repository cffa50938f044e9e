/*
 * Answers what is being ridden, asking the session functions first and the shell's live handler
 * second. current and restart share that order and report nothing or false when neither has a
 * ride. riding looks at the shell alone, so its answer depends only on the shell's pause screen
 * and countdown.
 */
#include "game/records/RideLevel.h"

#include "engine/core/Engine.h"
#include "game/session/RidingMode.h"
#include "game/session/SessionSteps.h"
#include "game/shell/GameplayScript_Handler.h"
#include "game/shell/LevelModel_Handler.h"
#include "game/shell/TimerScript.h"

namespace ts {
namespace {

// The shell is no riding mode of the mode table, so its ride is found through its handler.
GameplayScript_Handler* liveShell(Engine& engine) {
    Ref<GameplayScript_Handler>& shell = GameplayScript_Handler::gsh(engine);
    return session::holdsLive(shell) ? shell.get() : nullptr;
}

}  // namespace

std::optional<RideLevel> RideLevel::current(Engine& engine) {
    if (const auto mode = session::runningMode(engine))
        return RideLevel{std::string(session::modeName(*mode)),
                         session::playedLevel(engine).value_or(0)};
    if (GameplayScript_Handler* shell = liveShell(engine))
        return RideLevel{kShellScene, shell->selectedLevel};
    return std::nullopt;
}

bool RideLevel::riding(Engine& engine) {
    GameplayScript_Handler* shell = liveShell(engine);
    // Without a live shell the answer is yes, so rides of the other modes are not held back here.
    if (!shell) return true;
    if (shell->pauseScreen && shell->pauseScreen->activeInHierarchy()) return false;
    const LevelModel_Handler* model = shell->currentLevelModel.get();
    const TimerScript* countdown = model ? model->timerScript.get() : nullptr;
    // A missing level model or timer counts as a countdown that has not started.
    return countdown && countdown->object().activeInHierarchy();
}

bool RideLevel::restart(Engine& engine) {
    if (session::playAgain(engine)) return true;
    GameplayScript_Handler* shell = liveShell(engine);
    if (!shell) return false;
    shell->restartGame();
    return true;
}

}  // namespace ts
