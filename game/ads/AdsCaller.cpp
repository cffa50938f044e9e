#include "game/ads/AdsCaller.h"

#include "engine/core/TypeBuilder.h"

namespace ts {

void AdsCaller::CallingAdsThroughAssignIds(Adspref, bool) {}

namespace {
const Registration<AdsCaller> reg{
    "AdsCaller", [](TypeBuilder<AdsCaller>& t) { t.field("isSplash", &AdsCaller::isSplash); }};
}  // namespace

}  // namespace ts
