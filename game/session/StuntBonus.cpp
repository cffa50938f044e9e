/*
 * Listens for the bicycle's stunt event and turns each stunt into coins for the running mode. The
 * listener is attached once, at start, so the bicycle must exist by then; pay then looks it up
 * afresh and reads the stunt's name and turns from it.
 */
#include "game/session/StuntBonus.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/kit/Bicycle.h"
#include "engine/ui/Toasts.h"
#include "game/save/CoinMath.h"
#include "game/session/RidingMode.h"

namespace ts {

int StuntBonus::amountFor(const std::string& stunt, int flips) const {
    // A positive turn count decides before the name does, and is capped: 12 turns at 50 pay 500.
    if (flips > 0) return flip * std::min(flips, 10);
    if (stunt == "Wheelie") return wheelie;
    if (stunt == "Big air") return bigAir;
    return 0;
}

void StuntBonus::onStart() {
    if (SceneObject* o = engine().find(Bicycle::kBodyName))
        if (Bicycle* b = o->get<Bicycle>()) b->onStunt.addListener(*this, [this] { pay(); });
}

void StuntBonus::pay() {
    const SceneObject* o = engine().find(Bicycle::kBodyName);
    const Bicycle* b = o ? o->get<Bicycle>() : nullptr;
    if (!b) return;
    // A negative configured amount becomes 0, so a stunt cannot take coins away.
    const int amount = std::max(0, amountFor(b->stunt, b->stuntFlips));
    if (amount == 0) return;
    const bool paid = session::visitRunningMode(engine(), [&](const auto& mode, auto& x) {
        x.*mode.pickupScore = addCoins(x.*mode.pickupScore, amount);
        x.updateCounter();
    });
    // Without a running mode nothing was credited, so no toast appears.
    if (paid) engine().state<Toasts>().show(fmt::format("{} +{}", b->stunt, amount), false);
}

}  // namespace ts

namespace {
const ts::Registration<ts::StuntBonus> stuntBonusRegistration{
    "StuntBonus", [](ts::TypeBuilder<ts::StuntBonus>& t) {
        t.field("flip", &ts::StuntBonus::flip)
            .field("wheelie", &ts::StuntBonus::wheelie)
            .field("bigAir", &ts::StuntBonus::bigAir);
    }};
}  // namespace
