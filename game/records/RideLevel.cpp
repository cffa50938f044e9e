#include "game/records/RideLevel.h"

#include "engine/core/Engine.h"
#include "game/save/PrefKeys.h"
#include "game/session/Chllange.h"
#include "game/session/SessionSteps.h"
#include "game/session/adventure.h"
#include "game/session/gameplay.h"
#include "game/shell/GameplayScript_Handler.h"
#include "game/shell/LevelModel_Handler.h"
#include "game/shell/TimerScript.h"

namespace ts {
namespace {

constexpr const char* kShellScene = "ShellGameplay";

template <class Controller>
Controller* live(Engine& engine) {
    Ref<Controller>& slot = Controller::instance(engine);
    return session::holdsLive(slot) ? slot.get() : nullptr;
}

}  // namespace

std::optional<RideLevel> RideLevel::current(Engine& engine) {
    PreferenceStore& prefs = engine.prefs();
    if (live<gameplay>(engine))
        return RideLevel{std::string(gameplay::kSceneName), prefs.getInt(keys::modelevels, 0)};
    if (live<Chllange>(engine))
        return RideLevel{std::string(Chllange::kSceneName), prefs.getInt(keys::chlevels, 0)};
    if (live<adventure>(engine)) return RideLevel{std::string(adventure::kSceneName), 0};
    Ref<GameplayScript_Handler>& shell = GameplayScript_Handler::gsh(engine);
    if (session::holdsLive(shell)) return RideLevel{kShellScene, shell->selectedLevel};
    return std::nullopt;
}

bool RideLevel::riding(Engine& engine) {
    Ref<GameplayScript_Handler>& shell = GameplayScript_Handler::gsh(engine);
    if (!session::holdsLive(shell)) return true;
    if (shell->pauseScreen && shell->pauseScreen->activeInHierarchy()) return false;
    const LevelModel_Handler* model = shell->currentLevelModel.get();
    const TimerScript* countdown = model ? model->timerScript.get() : nullptr;
    return countdown && countdown->object().activeInHierarchy();
}

bool RideLevel::restart(Engine& engine) {
    // Each controller's own "same level again": the level mode's is replay(), the challenge
    // and adventure modes' restart(), the shell's restartGame().
    if (gameplay* g = live<gameplay>(engine)) {
        g->replay();
        return true;
    }
    if (Chllange* c = live<Chllange>(engine)) {
        c->restart();
        return true;
    }
    if (adventure* a = live<adventure>(engine)) {
        a->restart();
        return true;
    }
    Ref<GameplayScript_Handler>& shell = GameplayScript_Handler::gsh(engine);
    if (!session::holdsLive(shell)) return false;
    shell->restartGame();
    return true;
}

}  // namespace ts
