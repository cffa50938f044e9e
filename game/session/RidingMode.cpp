/*
 * Answers questions about the riding modes by visiting the mode table, so callers need not know
 * the controller types. Lookups by id or name use the table alone; the others go through
 * visitRunningMode and need an active mode scene with its controller present. Their results start
 * out empty, null or false and stay so when no entry matches.
 */
#include "game/session/RidingMode.h"

#include "engine/core/SceneObject.h"
#include "engine/prefs/PreferenceStore.h"

namespace ts::session {
namespace {

// Calls f(mode) for the entry of `id`.
template <class F>
void visitMode(ModeId id, F&& f) {
    // Entries differ in type, so the match is handed to a callback instead of being returned.
    forEachMode([&](const auto& m) {
        if (m.id == id) f(m);
    });
}

bool shown(const Ref<SceneObject>& o) {
    return o && o->activeInHierarchy();
}

}  // namespace

std::string_view modeName(ModeId id) {
    std::string_view name;
    visitMode(id, [&](const auto& m) { name = m.scene; });
    return name;
}

std::optional<ModeId> modeNamed(std::string_view name) {
    std::optional<ModeId> id;
    forEachMode([&](const auto& m) {
        if (m.scene == name) id = m.id;
    });
    return id;
}

std::vector<std::string_view> modeNames() {
    std::vector<std::string_view> names;
    forEachMode([&](const auto& m) { names.push_back(m.scene); });
    return names;
}

std::optional<std::string_view> levelKey(ModeId id) {
    std::optional<std::string_view> key;
    visitMode(id, [&](const auto& m) {
        if (m.ladder) key = m.ladder->levelKey;
    });
    return key;
}

std::optional<ModeId> runningMode(Engine& e) {
    std::optional<ModeId> id;
    visitRunningMode(e, [&](const auto& m, auto&) { id = m.id; });
    return id;
}

Component* runningController(Engine& e) {
    Component* c = nullptr;
    visitRunningMode(e, [&](const auto&, auto& x) { c = &x; });
    return c;
}

std::optional<int> playedLevel(Engine& e) {
    std::optional<int> level;
    visitRunningMode(e, [&](const auto& m, auto&) {
        if (m.ladder) level = e.prefs().getInt(m.ladder->levelKey, 0);
    });
    return level;
}

Ref<SceneObject> ridePanel(Engine& e, PanelRole role) {
    Ref<SceneObject> panel;
    visitRunningMode(e, [&](const auto& m, auto& x) {
        // kNoPanel is the largest size_t, so the bound check below rejects it: Adventure maps
        // Complete to 1 and Failed to 0, while LastComplete yields an empty Ref.
        const std::size_t i = m.panel(role);
        if (i < x.Panels.size()) panel = x.Panels[i];
    });
    return panel;
}

bool endPanelShowing(Engine& e) {
    for (PanelRole role : {PanelRole::Complete, PanelRole::LastComplete, PanelRole::Failed})
        if (shown(ridePanel(e, role))) return true;
    return false;
}

bool playAgain(Engine& e) {
    return visitRunningMode(e, [](const auto& m, auto& x) { (x.*m.playAgain)(); });
}

bool beginRide(Engine& e) {
    bool pressed = false;
    visitRunningMode(e, [&](const auto& m, auto& x) {
        // Level and Challenge leave `begin` null. The visit itself still succeeds there, so
        // `pressed`, not the visit's return value, tells whether a button was pressed.
        if (!m.begin) return;
        (x.*m.begin)();
        pressed = true;
    });
    return pressed;
}

}  // namespace ts::session
