#include "game/session/TimeAllowance.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "game/session/SessionSteps.h"
#include "game/session/Timer.h"

namespace ts {

bool TimeAllowance::usable(float value) {
    return std::isfinite(value) && value >= 1;
}

Timer* TimeAllowance::liveTimer() {
    Ref<Timer>& slot = Timer::instance(engine());
    return session::holdsLive(slot) ? slot.get() : nullptr;
}

void TimeAllowance::applyTo(Timer& timer) {
    pending_ = false;
    if (!usable(seconds)) {
        // A broken value must not end the ride at once: the scene's own time stands.
        engine().log().info(fmt::format(
            "TimeAllowance on {}: seconds must be a number of at least 1, not {}; the countdown "
            "keeps {}",
            object().path(), seconds, timer.Tvalue));
        return;
    }
    timer.Tvalue = seconds;
    // The label would otherwise show the scene's time until the Timer's next frame.
    timer.DisplayTime(seconds);
}

void TimeAllowance::onActivate() {
    pending_ = true;
    if (Timer* t = liveTimer()) applyTo(*t);
}

void TimeAllowance::onStart() {
    if (pending_)
        if (Timer* t = liveTimer()) applyTo(*t);
}

void TimeAllowance::onFrame() {
    if (pending_)
        if (Timer* t = liveTimer()) applyTo(*t);
}

}  // namespace ts

namespace {
const ts::Registration<ts::TimeAllowance> timeAllowanceRegistration{
    "TimeAllowance",
    [](ts::TypeBuilder<ts::TimeAllowance>& t) { t.field("seconds", &ts::TimeAllowance::seconds); }};
}  // namespace
