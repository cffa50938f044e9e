/*
 * Turns key presses into the pause, resume and menu operations of whichever mode controller is
 * running. Each frame checks the bindings in order and calls the handlers of the pressed keys,
 * which look at the panels showing to decide what the press means.
 */
#include "game/session/RideKeys.h"

#include <array>

#include "engine/core/Engine.h"
#include "engine/core/TypeBuilder.h"
#include "engine/services/Input.h"
#include "game/session/RidingMode.h"

namespace ts {
namespace {

constexpr std::array<RideKeys::Binding, 2> kBindings{{
    {Key::Escape, &RideKeys::back},
    {Key::P, &RideKeys::togglePause},
}};

// The pause panel is up: the player paused, not the opening instructions or an end panel.
bool pausePanelShowing(Engine& e) {
    bool showing = false;
    session::visitRunningMode(e, [&](const auto&, auto& x) {
        const SceneObject* panel = x.pauseScreen.get();
        // GamePaused alone is not enough: finishing a ladder level sets it too, with no pause
        // panel shown.
        showing = x.GamePaused && panel && panel->activeInHierarchy();
    });
    return showing;
}

}  // namespace

std::span<const RideKeys::Binding> RideKeys::bindings() {
    return kBindings;
}

bool RideKeys::pauseRunningRide(Engine& engine) {
    if (session::endPanelShowing(engine) || pausePanelShowing(engine)) return false;
    return session::visitRunningMode(engine, [](const auto&, auto& x) { x.PauseGame(); });
}

bool RideKeys::resumeRunningRide(Engine& engine) {
    if (!pausePanelShowing(engine)) return false;
    return session::visitRunningMode(engine, [](const auto&, auto& x) { x.Resume(); });
}

void RideKeys::back(Engine& engine) {
    if (session::endPanelShowing(engine)) {
        session::visitRunningMode(engine, [](const auto&, auto& x) { x.MainMenu(); });
        return;
    }
    // Resuming is tried first: if pausing came first, the panel it opens would let the resume undo
    // it within the same press.
    if (!resumeRunningRide(engine)) pauseRunningRide(engine);
}

void RideKeys::togglePause(Engine& engine) {
    // Over an end panel with no pause panel up, both calls return false and the key does nothing.
    if (!resumeRunningRide(engine)) pauseRunningRide(engine);
}

void RideKeys::onFrame() {
    const Input& input = engine().input();
    for (const Binding& b : kBindings)
        if (input.wentDown(b.key)) b.press(engine());
}

namespace {
const Registration<RideKeys> rideKeysRegistration{"RideKeys"};
}  // namespace

}  // namespace ts
