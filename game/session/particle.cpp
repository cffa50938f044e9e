/*
 * Handles the bicycle's touch on a time pick-up: it extends the countdown, shows the sparkle,
 * removes the object and raises the adventure counter. The timer and the controller are looked up
 * separately, so one may be absent without stopping the other's share.
 */
#include "game/session/particle.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeBuilder.h"
#include "engine/kit/Bicycle.h"
#include "engine/scene/Particles.h"
#include "game/save/CoinMath.h"
#include "game/session/SessionSteps.h"
#include "game/session/Timer.h"
#include "game/session/adventure.h"

namespace ts {

void particle::onTouch(const Contact& contact) {
    if (!contact.other || contact.other->tag() != Bicycle::kBodyTag) return;
    Engine& e = engine();
    if (Timer* timer = Timer::instance(e).get()) timer->Tvalue += kExtraTime;
    session::sparkle(e, ParticleBurst::bonusSparkle(), transform().position(), *contact.other);
    e.destroy(object());
    if (adventure* x = adventure::instance(e).get()) {
        x->counter = addCoins(x->counter, session::kCoinPickup);
        // Runs after the counter has grown, so that it works with the new total.
        x->updateCounter();
    }
}

}  // namespace ts

namespace {
const ts::Registration<ts::particle> particleRegistration{"particle"};
}  // namespace
