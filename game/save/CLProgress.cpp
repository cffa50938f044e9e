/*
 * Ties the shared LevelProgress logic to the SavedLevel key and its bound, and registers the
 * component with its ResetData op.
 */
#include "game/save/CLProgress.h"

#include "engine/core/TypeBuilder.h"
#include "game/save/PrefKeys.h"

namespace ts {

CLProgress::CLProgress() : LevelProgress(keys::SavedLevel, kBound) {}

namespace {
const Registration<CLProgress> cLProgressRegistration{
    "CLProgress", [](TypeBuilder<CLProgress>& t) { t.op("ResetData", &CLProgress::ResetData); }};
}  // namespace

}  // namespace ts
