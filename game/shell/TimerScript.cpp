/*
 * Counts a level's time down, then runs a spinner that ends in failing the level. Each routine
 * step takes time off, waits, redraws the label and starts the next step. onLateFrame watches the
 * same time field and sets stopTimer, which ends the chain and lets the spinner fill.
 */
#include "game/shell/TimerScript.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/CountdownPulse.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/shell/GameplayScript_Handler.h"
#include "game/shell/ShellSupport.h"

namespace ts {

std::string TimerScript::timeLabel(float seconds) {
    // NaN, infinite and negative times all read as 0.
    const double t = std::isfinite(seconds) && seconds > 0 ? seconds : 0.0;
    // Minutes stay a double: a configured or granted time can exceed any integer's range.
    const double minutes = std::floor(t / 60.0);
    // Both parts round down: 75.9 s gives minute 1 and second 15, shown as "01:15".
    const auto secs = static_cast<int>(std::floor(std::fmod(t, 60.0)));
    return fmt::format("Time Left: {:02.0f}:{:02d}", minutes, secs);
}

void TimerScript::onStart() {
    startRoutine(StartCoundownTimer());
}

Routine TimerScript::StartCoundownTimer() {
    // The step may be run by the gameplay handler: it must not outlive this countdown.
    Ref<TimerScript> self(this);
    // A flag set during the wait below still lets that step redraw the label; its successor ends
    // here. Clearing the flag later does not revive the chain, so a new step must be started.
    if (stopTimer) co_return;
    time -= static_cast<float>(engine().clock().delta());
    co_await seconds(0.01);
    // The countdown may be gone after the wait, so members are reached through t from here on.
    TimerScript* t = self.get();
    if (!t) co_return;
    if (t->timerText) {
        t->timerText->text = timeLabel(t->time);
        // Never set back: extra time leaves the label red.
        if (t->time < 10) t->timerText->color = Color{1, 0, 0, 1};
        CountdownPulse::on(*t->timerText).show(t->time);
    }
    t->startRoutine(t->StartCoundownTimer());
}

void TimerScript::onLateFrame() {
    GameplayScript_Handler* handler = GameplayScript_Handler::live(engine());
    // stopTimer doubles as a latch that raises the offer once; clearing it while time is still at
    // most 0.5 raises the offer again.
    if (time <= 0.5f && !stopTimer) {
        stopTimer = true;
        if (handler) shell::setActive(handler->rewardedAd, true);
    }
    if (!stopTimer) return;
    Image* spinner = handler ? handler->spinnerImage.get() : nullptr;
    if (!spinner) return;
    // From empty, the fill passes 0.99 on the 248th frame (248 × 0.004 = 0.992).
    if (!stopSpinner) spinner->setFillAmount(spinner->fillAmount + kSpinnerStep);
    if (spinner->fillAmount > 0.99f) {
        handler->levelFail_CompleteStatusEvent(false);
        object().setActive(false);
    }
}

}  // namespace ts

namespace {
const ts::Registration<ts::TimerScript> timerScriptRegistration{
    "TimerScript", [](ts::TypeBuilder<ts::TimerScript>& t) {
        using T = ts::TimerScript;
        t.field("timerText", &T::timerText)
            .field("time", &T::time)
            .field("stopTimer", &T::stopTimer)
            .field("stopSpinner", &T::stopSpinner)
            .op("StartCoundownTimer", &T::StartCoundownTimer)
            .op("setStopTimer", &T::setStopTimer)
            .op("setStopSpinner", &T::setStopSpinner);
    }};
}  // namespace
