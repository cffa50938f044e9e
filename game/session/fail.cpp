/*
 * Ends the attempt in whichever mode is running when a body touches the hazard. onTouch asks the
 * mode's table entry whether this touch counts, and failOn then applies the same steps to the
 * controller it was handed.
 */
#include "game/session/fail.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeBuilder.h"
#include "engine/kit/Bicycle.h"
#include "game/session/RidingMode.h"
#include "game/session/SessionSteps.h"

namespace ts {

// The controller type selects the table entry through modeOf, so each mode supplies its own index
// for the failure panel.
template <class X>
void fail::failOn(X& x) {
    Engine& e = engine();
    session::setActiveAt(x.Panels, session::modeOf<X>().panel(session::PanelRole::Failed), true);
    session::setEnabled(x.touchCanvas, false);
    // Removed at the end of the frame; the steps below still run.
    e.destroy(object());
    e.clock().setTimeScale(0);
    // Keeps time stopped after this frame, since the controller's per-frame step goes by this
    // flag.
    x.GamePaused = true;
    if (sound)
        if (auto* source = sound->get<AudioSource>()) source->setEnabled(false);
}

void fail::onTouch(const Contact& contact) {
    const bool bicycle = contact.other && contact.other->tag() == Bicycle::kBodyTag;
    session::visitRunningMode(engine(), [&](const auto& mode, auto& x) {
        if (!session::reactsTo(mode.hazardReacts, bicycle)) return;
        if (!mode.hazardLine.empty()) engine().log().info(mode.hazardLine);
        failOn(x);
    });
}

}  // namespace ts

namespace {
const ts::Registration<ts::fail> failRegistration{
    "fail", [](ts::TypeBuilder<ts::fail>& t) { t.field("sound", &ts::fail::sound); }};
}  // namespace
