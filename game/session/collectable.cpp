#include "game/session/collectable.h"

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeBuilder.h"
#include "engine/kit/Bicycle.h"
#include "game/save/CoinMath.h"
#include "game/session/Chllange.h"
#include "game/session/SessionSteps.h"
#include "game/session/gameplay.h"

namespace ts {
namespace {
template <class X>
void pay(X* x) {
    if (!x) return;
    x->score = addCoins(x->score, session::kCoinPickup);
    x->updateCounter();
}
}  // namespace

void collectable::onFrame() {
    const float dt = static_cast<float>(engine().clock().delta());
    transform().rotateLocal({0, 0, static_cast<float>(speed) * dt});
}

void collectable::onEnter(const Contact& contact) {
    Engine& e = engine();
    if (contact.other && contact.other->tag() == Bicycle::kBodyTag) {
        Audio::of(e).playClipAt(coinsound, transform().position());
        e.destroy(object());
        e.log().info(kPickLine);
    }
    // Any collider pays in these two scenes; only the bicycle takes the coin away.
    const std::string& scene = e.activeSceneName();
    if (scene == gameplay::kSceneName) pay(gameplay::instance(e).get());
    else if (scene == Chllange::kSceneName) pay(Chllange::instance(e).get());
}

}  // namespace ts

namespace {
const ts::Registration<ts::collectable> reg{"collectable", [](ts::TypeBuilder<ts::collectable>& t) {
    t.field("speed", &ts::collectable::speed)
        .field("coin", &ts::collectable::coin)
        .field("coinsound", &ts::collectable::coinsound);
}};
}  // namespace
