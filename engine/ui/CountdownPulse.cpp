#include "engine/ui/CountdownPulse.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Label.h"

namespace ts {

CountdownPulse& CountdownPulse::on(Label& label) {
    if (CountdownPulse* p = label.object().get<CountdownPulse>()) return *p;
    return label.object().add<CountdownPulse>();
}

void CountdownPulse::show(float secondsLeft) {
    warning_ = std::isfinite(secondsLeft) && secondsLeft > 0 && secondsLeft < below;
    if (!warning_) {
        beat_ = 0;
        return;
    }
    // The shown number changes as the time passes a whole second: the text pops then, and eases
    // back over the second (squared, so most of the shrinking comes early).
    const float part = secondsLeft - std::floor(secondsLeft);
    beat_ = part * part;
}

Color CountdownPulse::drawnColor(Color base) const {
    if (!warning_ || !isActiveAndEnabled()) return base;
    // A little lighter at the pop, so the beat shows in the colour as well as the size.
    const float light = 0.35f * beat_;
    Color c = lightened(color, light);
    c.a = base.a * color.a;
    return c;
}

float CountdownPulse::drawnScale() const {
    if (!warning_ || !isActiveAndEnabled()) return 1;
    const float s = std::isfinite(swell) ? std::clamp(swell, 0.f, 2.f) : 0.f;
    return 1 + s * beat_;
}

}  // namespace ts

namespace {
const ts::Registration<ts::CountdownPulse> countdownPulseRegistration{
    "CountdownPulse", [](ts::TypeBuilder<ts::CountdownPulse>& t) {
        t.field("below", &ts::CountdownPulse::below)
            .field("color", &ts::CountdownPulse::color)
            .field("swell", &ts::CountdownPulse::swell);
    }};
}  // namespace
