#include "game/session/finish.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeBuilder.h"
#include "engine/kit/Bicycle.h"
#include "engine/physics/BoxCollider.h"
#include "game/records/RideRecorder.h"
#include "game/session/Chllange.h"
#include "game/session/SessionSteps.h"
#include "game/session/adventure.h"
#include "game/session/gameplay.h"

namespace ts {

template <class X>
void finish::arrive(X& controller) {
    Engine& e = engine();
    // Only a blink: the controller's next per-frame step sets the time scale back from its
    // paused flag, which stays untouched until GameSuccess.
    e.clock().setTimeScale(0);
    e.log().info(kArrivalLine);
    session::setActive(finishparticle, true);
    controller.invokeLater("GameSuccess", kSuccessDelay);
    if (auto* box = object().get<BoxCollider>()) e.destroy(*box);
    if (sound)
        if (auto* source = sound->get<AudioSource>()) source->setEnabled(false);
    RideRecorder::finishReached(e);
}

void finish::onTouch(const Contact& contact) {
    Engine& e = engine();
    const bool bicycle = contact.other && contact.other->tag() == Bicycle::kBodyTag;
    // Each branch reads the scene name again: the three tests are independent on purpose.
    if (bicycle && e.activeSceneName() == gameplay::kSceneName)
        if (gameplay* x = gameplay::instance(e).get()) arrive(*x);
    if (e.activeSceneName() == Chllange::kSceneName)
        if (Chllange* x = Chllange::instance(e).get()) arrive(*x);
    if (e.activeSceneName() == adventure::kSceneName)
        if (adventure* x = adventure::instance(e).get()) arrive(*x);
}

}  // namespace ts

namespace {
const ts::Registration<ts::finish> reg{"finish", [](ts::TypeBuilder<ts::finish>& t) {
    t.field("finishparticle", &ts::finish::finishparticle).field("sound", &ts::finish::sound);
}};
}  // namespace
