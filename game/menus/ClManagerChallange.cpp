/*
 * Hands LevelGrid the challenge screen's keys and scene names; all behaviour and the registered
 * members come from that base, shared with CLManager.
 */
#include "game/menus/ClManagerChallange.h"

#include "game/menus/SceneNames.h"
#include "game/save/PrefKeys.h"

namespace ts {

ClManagerChallange::ClManagerChallange()
    : LevelGrid({"ClManagerChallange", keys::SavedQuest, scenes::kChallangeMode, scenes::kMainMenu},
                keys::chlevels) {}

namespace {
const Registration<ClManagerChallange> clManagerChallangeRegistration{
    "ClManagerChallange", [](TypeBuilder<ClManagerChallange>& t) { LevelGrid::describe(t); }};
}  // namespace

}  // namespace ts
