#include "game/records/RideGhost.h"

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/kit/BicycleLook.h"
#include "engine/kit/RiderLook.h"

namespace ts {
namespace {

template <class L>
std::vector<L*> everyLook(const SceneObject& bicycle) {
    std::vector<L*> looks;
    bicycle.collectInChildren(looks, true);
    return looks;
}

template <class L>
int shownLookAmong(const std::vector<L*>& looks) {
    for (std::size_t i = 0; i < looks.size(); ++i)
        if (looks[i]->isActiveAndEnabled()) return static_cast<int>(i);
    return RideFile::kUnknownLook;
}

// The look at `at` of the riding bicycle, or the one it shows when `at` is none of them.
template <class L>
const L* lookToWear(const SceneObject& bicycle, int at) {
    const std::vector<L*> looks = everyLook<L>(bicycle);
    if (at < 0 || static_cast<std::size_t>(at) >= looks.size()) at = shownLookAmong(looks);
    return at < 0 ? nullptr : looks[static_cast<std::size_t>(at)];
}

// Shows only the look at `at` among the riding bicycle's looks of its kind, when it is one.
template <class L>
void showOnlyLookAt(const SceneObject& bicycle, int at) {
    const std::vector<L*> looks = everyLook<L>(bicycle);
    if (at < 0 || static_cast<std::size_t>(at) >= looks.size()) return;
    const auto shown = static_cast<std::size_t>(at);
    // The others go first: a bicycle model retunes the bicycle as it comes on, and the one
    // shown must be the last to do so.
    for (std::size_t i = 0; i < looks.size(); ++i)
        if (i != shown) looks[i]->object().setActive(false);
    looks[shown]->object().setActive(true);
}

}  // namespace

RideGhost::Looks RideGhost::showLooks(SceneObject& bicycle, Looks looks) {
    showOnlyLookAt<BicycleLook>(bicycle, looks.bicycle);
    showOnlyLookAt<RiderLook>(bicycle, looks.rider);
    return shownLooks(bicycle);
}

RideGhost::Looks RideGhost::shownLooks(const SceneObject& bicycle) {
    return {shownLookAmong(everyLook<BicycleLook>(bicycle)),
            shownLookAmong(everyLook<RiderLook>(bicycle))};
}

void RideGhost::dress(Looks looks) {
    rider_ = object().getInChildren<RiderLook>(true);
    const SceneObject* riding = bicycle.get();
    if (!riding) return;
    if (BicycleLook* own = object().getInChildren<BicycleLook>(true))
        if (const BicycleLook* worn = lookToWear<BicycleLook>(*riding, looks.bicycle))
            own->wear(*worn);
    if (RiderLook* own = rider_.get())
        if (const RiderLook* worn = lookToWear<RiderLook>(*riding, looks.rider)) own->wear(*worn);
}

void RideGhost::pose(const RideFile::Step& step) {
    transform().setPosition(step.position);
    transform().setRotation(step.rotation);
    if (RiderLook* r = rider_.get()) r->leanInput = step.horizontal;
}

}  // namespace ts

namespace {
const ts::Registration<ts::RideGhost> rideGhostRegistration{
    "RideGhost",
    [](ts::TypeBuilder<ts::RideGhost>& t) { t.field("bicycle", &ts::RideGhost::bicycle); }};
}  // namespace
