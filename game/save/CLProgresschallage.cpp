/*
 * Ties the shared LevelProgress logic to the SavedQuest key and its own bound, and registers the
 * component with its ResetData op.
 */
#include "game/save/CLProgresschallage.h"

#include "engine/core/TypeBuilder.h"
#include "game/save/PrefKeys.h"

namespace ts {

CLProgresschallage::CLProgresschallage() : LevelProgress(keys::SavedQuest, kBound) {}

namespace {
const Registration<CLProgresschallage> cLProgresschallageRegistration{
    "CLProgresschallage",
    [](TypeBuilder<CLProgresschallage>& t) { t.op("ResetData", &CLProgresschallage::ResetData); }};
}  // namespace

}  // namespace ts
