/*
 * Each frame takes the scaled frame time off the countdown, ends the attempt once less than a
 * second is left, and refreshes the label. The current timer sits in engine state, where other
 * code reaches it through instance(). Ending the attempt works on whichever mode the scene belongs
 * to, through the mode visitor, so no controller class is named here.
 */
#include "game/session/Timer.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/CountdownPulse.h"
#include "engine/ui/Label.h"
#include "game/session/RidingMode.h"
#include "game/session/SessionSteps.h"

namespace ts {
namespace {

struct TimerSlot {
    Ref<Timer> current;
};

}  // namespace

Ref<Timer>& Timer::instance(Engine& engine) {
    return engine.state<TimerSlot>().current;
}

std::string Timer::timeLabel(float seconds) {
    float t = seconds > 0 ? seconds : 0.f;
    float minutes = std::floor(t / 60.f);
    // Flooring matters because the format rounds: 59.6 would otherwise read 60. 75.9 seconds give
    // "01 : 15".
    float secs = std::floor(std::fmod(t, 60.f));
    return fmt::format("{:02.0f} : {:02.0f}", minutes, secs);
}

void Timer::DisplayTime(float TimetoDisplay) {
    Label* label = timeText.get();
    if (!label) return;
    label->text = timeLabel(TimetoDisplay);
    CountdownPulse::on(*label).show(TimetoDisplay);
}

void Timer::onCreate() {
    // If another live timer already holds the slot, this one's object is destroyed instead.
    session::claimInstance(instance(engine()), *this);
}

void Timer::onFrame() {
    if (Tvalue > 0) {
        Tvalue -= static_cast<float>(engine().clock().delta());
        // A value left between 0 and 1 brings timeOut back on the next frame, so its steps must
        // bear repeating.
        if (Tvalue < 1) timeOut();
    }
    // Also runs after a time-out, where 0.98 floors to "00 : 00".
    DisplayTime(Tvalue);
}

void Timer::timeOut() {
    Engine& e = engine();
    // The attempt ends in any mode scene, even one whose controller is missing; the controller's
    // paused flag stays as it is.
    const bool riding = session::visitSceneMode(e, [](const auto& mode, auto* x) {
        if (!x) return;
        session::setEnabled(x->touchCanvas, false);
        session::setActiveAt(x->Panels, mode.panel(session::PanelRole::Failed), true);
    });
    if (!riding) return;  // outside the riding scenes there is no attempt to end
    e.clock().setTimeScale(0);
    if (sound)
        if (auto* source = sound->get<AudioSource>()) source->setEnabled(false);
}

}  // namespace ts

namespace {
const ts::Registration<ts::Timer> timerRegistration{"Timer", [](ts::TypeBuilder<ts::Timer>& t) {
                                                        t.field("Tvalue", &ts::Timer::Tvalue)
                                                            .field("timeText", &ts::Timer::timeText)
                                                            .field("sound", &ts::Timer::sound)
                                                            .op("DisplayTime",
                                                                &ts::Timer::DisplayTime);
                                                    }};
}  // namespace
