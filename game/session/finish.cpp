#include "game/session/finish.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeBuilder.h"
#include "engine/kit/Bicycle.h"
#include "engine/kit/RideEffects.h"
#include "engine/physics/BoxCollider.h"
#include "game/records/RideRecorder.h"
#include "game/session/RidingMode.h"
#include "game/session/SessionSteps.h"

namespace ts {

template <class X>
void finish::arrive(X& controller) {
    Engine& e = engine();
    // Only a blink: the controller's next per-frame step sets the time scale back from its
    // paused flag, which stays untouched until GameSuccess.
    e.clock().setTimeScale(0);
    e.log().info(kArrivalLine);
    session::setActive(finishparticle, true);
    // The confetti flies from the celebration's place, else from above the line.
    const Vec3 from = finishparticle ? finishparticle->transform().position()
                                     : transform().position() + Vec3{0, 2, 0};
    RideEffects::celebrate(e, from);
    controller.invokeLater("GameSuccess", kSuccessDelay);
    if (auto* box = object().get<BoxCollider>()) e.destroy(*box);
    if (sound)
        if (auto* source = sound->get<AudioSource>()) source->setEnabled(false);
    RideRecorder::finishReached(e);
}

void finish::onTouch(const Contact& contact) {
    const bool bicycle = contact.other && contact.other->tag() == Bicycle::kBodyTag;
    session::visitRunningMode(engine(), [&](const auto& mode, auto& x) {
        if (session::reactsTo(mode.finishReacts, bicycle)) arrive(x);
    });
}

}  // namespace ts

namespace {
const ts::Registration<ts::finish> finishRegistration{
    "finish", [](ts::TypeBuilder<ts::finish>& t) {
        t.field("finishparticle", &ts::finish::finishparticle).field("sound", &ts::finish::sound);
    }};
}  // namespace
