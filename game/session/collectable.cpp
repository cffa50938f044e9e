/*
 * Spins the coin and handles a collider entering it in two independent steps: effects and removal
 * for the bicycle, then the payout to the controller of the running mode. The mode's table entry
 * decides who is paid for and which score field grows, so the handler names no controller.
 */
#include "game/session/collectable.h"

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeBuilder.h"
#include "engine/kit/Bicycle.h"
#include "engine/scene/Particles.h"
#include "game/save/CoinMath.h"
#include "game/session/RidingMode.h"
#include "game/session/SessionSteps.h"

namespace ts {

void collectable::onFrame() {
    const float dt = static_cast<float>(engine().clock().delta());
    transform().rotateLocal({0, 0, static_cast<float>(speed) * dt});
}

void collectable::onEnter(const Contact& contact) {
    Engine& e = engine();
    const bool bicycle = contact.other && contact.other->tag() == Bicycle::kBodyTag;
    if (bicycle) {
        Audio::of(e).playClipAt(coinsound, transform().position());
        session::sparkle(e, ParticleBurst::coinSparkle(), transform().position(), *contact.other);
        e.destroy(object());
        e.log().info(kPickLine);
    }
    // Any collider pays where coins pay at all; only the bicycle takes the coin away.
    session::visitRunningMode(e, [&](const auto& mode, auto& x) {
        // Leaves only this visitor; the pick-up steps above have already run.
        if (!session::reactsTo(mode.coinPays, bicycle)) return;
        // pickupScore is a pointer to a member of the controller: a score of 100 becomes 150
        // before updateCounter runs.
        x.*mode.pickupScore = addCoins(x.*mode.pickupScore, session::kCoinPickup);
        x.updateCounter();
    });
}

}  // namespace ts

namespace {
const ts::Registration<ts::collectable> collectableRegistration{
    "collectable", [](ts::TypeBuilder<ts::collectable>& t) {
        t.field("speed", &ts::collectable::speed)
            .field("coin", &ts::collectable::coin)
            .field("coinsound", &ts::collectable::coinsound);
    }};
}  // namespace
