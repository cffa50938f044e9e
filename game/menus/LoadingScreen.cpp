/*
 * Runs a scene load as a routine that swaps two panels, then polls the operation once per frame
 * until it is done or has failed. The latest operation is kept in engine state, and a failing
 * routine compares its own with it before touching the panels, so an older load cannot close a
 * newer one's screen.
 */
#include "game/menus/LoadingScreen.h"

#include <cmath>
#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/core/SceneCatalogue.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/session/SessionSteps.h"

namespace ts {

namespace {
struct LatestLoad {
    std::shared_ptr<LoadOperation> op;
};

// The loading panel's bar: its first image that fills from left to right.
Image* progressBar(const Ref<SceneObject>& panel) {
    SceneObject* p = panel.get();
    if (!p) return nullptr;
    std::vector<Image*> images;
    p->collectInChildren(images, true);
    for (Image* i : images)
        if (i->fillMethod == Image::FillMethod::horizontal) return i;
    return nullptr;
}

void giveUp(Engine& engine, std::string_view scene, std::string_view why,
            const LoadingScreen::Panels& panels) {
    engine.log().error("Loading screen: scene '" + std::string(scene) + "' could not be loaded (" +
                       std::string(why) + "); back to the selection panel");
    session::setActive(panels.loading_panel, false);
    session::setActive(panels.seletion_panel, true);
}
}  // namespace

// Clamping comes before the cast, since converting a float outside the integer's range is
// undefined: 1.2 becomes 120 and reads 100%, while NaN or infinity leaves 0%.
std::string LoadingScreen::progressText(float progress) {
    // Single precision on purpose: 0.57 must read 57, not the 56 a double product would give.
    const float scaled = progress * 100.0f;
    std::int32_t percent = 0;
    if (std::isfinite(scaled))
        percent = static_cast<std::int32_t>(std::fmin(std::fmax(scaled, 0.f), 100.f));
    return std::to_string(percent) + "%";
}

std::shared_ptr<LoadOperation> LoadingScreen::current(Engine& engine) {
    return engine.state<LatestLoad>().op;
}

Routine LoadingScreen::run(Engine& engine, std::string scene, Panels panels) {
    std::shared_ptr<LoadOperation> op = engine.loadSceneAsync(scene);
    // Recorded even when null, so an older load that fails later also sees itself replaced and
    // leaves the panels alone.
    engine.state<LatestLoad>().op = op;
    session::setActive(panels.loading_panel, true);
    session::setActive(panels.seletion_panel, false);
    if (!op) {
        giveUp(engine, scene, "it is not in the scene catalogue", panels);
        co_return;
    }
    for (;;) {
        // Success leaves the loading panel on and the selection panel off; only a failure swaps
        // them back.
        if (op->isDone) co_return;
        if (op->failed) {
            // A later loading screen replaced this load; that one owns the panels now.
            if (engine.state<LatestLoad>().op != op) co_return;
            giveUp(engine, scene, op->error, panels);
            co_return;
        }
        // Label and bar are looked up again each frame and skipped if absent, so no raw pointer is
        // held across the wait below.
        if (Label* text = panels.loading_Text.get()) text->text = progressText(op->progress);
        if (Image* bar = progressBar(panels.loading_panel)) bar->setFillAmount(op->progress);
        co_await nextFrame();
    }
}

}  // namespace ts
