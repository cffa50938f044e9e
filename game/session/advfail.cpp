/*
 * Turns a touch by the bicycle into the end of the adventure ride by changing the running
 * controller's fields directly. A touch by another body, or one with no controller present,
 * returns before anything is logged or changed.
 */
#include "game/session/advfail.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeBuilder.h"
#include "engine/kit/Bicycle.h"
#include "game/session/RidingMode.h"
#include "game/session/SessionSteps.h"

namespace ts {

void advfail::onTouch(const Contact& contact) {
    if (!contact.other || contact.other->tag() != Bicycle::kBodyTag) return;
    Engine& e = engine();
    adventure* x = adventure::instance(e).get();
    if (!x) return;
    e.log().info(kFailLine);
    session::setEnabled(x->touchCanvas, false);
    session::setActiveAt(x->Panels, session::modeOf<adventure>().panel(session::PanelRole::Failed),
                         true);
    e.clock().setTimeScale(0);
    // Stopping the clock alone would not last: the controller's per-frame step sets the time scale
    // from this flag.
    x->GamePaused = true;
    if (sound)
        if (auto* source = sound->get<AudioSource>()) source->setEnabled(false);
}

}  // namespace ts

namespace {
const ts::Registration<ts::advfail> advfailRegistration{
    "advfail", [](ts::TypeBuilder<ts::advfail>& t) { t.field("sound", &ts::advfail::sound); }};
}  // namespace
