#include "engine/ui/Toasts.h"

#include <cmath>
#include <utility>

#include "engine/core/Engine.h"

namespace ts {

Toasts::Toasts(Engine& engine) {
    engine.addServiceStep(Engine::ServiceStage::Notices,
                          [this](const Clock& clock) { update(clock.realDelta()); });
}

void Toasts::show(std::string text, bool longDuration) {
    Toast toast{std::move(text), longDuration, longDuration ? kLongSeconds : kShortSeconds};
    history_.push_back(toast);
    visible_.push_back(std::move(toast));
}

void Toasts::update(double realDt) {
    if (!std::isfinite(realDt) || realDt < 0) return;
    // Frame deltas like 1/60 s do not add up exactly; the tolerance lets a 2 s toast end after
    // 120 such frames rather than 121.
    constexpr double kTolerance = 1e-9;
    for (Toast& toast : visible_) toast.remaining -= realDt;
    std::erase_if(visible_, [](const Toast& toast) { return toast.remaining <= kTolerance; });
}

}  // namespace ts
