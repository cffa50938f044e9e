/*
 * Hands LevelGrid the keys and scene names of one selection screen; all behaviour and all
 * registered members come from that base.
 */
#include "game/menus/CLManager.h"

#include "game/menus/SceneNames.h"
#include "game/save/PrefKeys.h"

namespace ts {

CLManager::CLManager()
    : LevelGrid({"CLManager", keys::SavedLevel, scenes::kLevelMode, scenes::kMainMenuAlias},
                keys::modelevels) {}

namespace {
const Registration<CLManager> cLManagerRegistration{
    "CLManager", [](TypeBuilder<CLManager>& t) { LevelGrid::describe(t); }};
}  // namespace

}  // namespace ts
