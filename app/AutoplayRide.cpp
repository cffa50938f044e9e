#include "app/AutoplayRide.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/TypeRegistry.h"
#include "engine/kit/Bicycle.h"
#include "engine/kit/RidingBot.h"
#include "engine/prefs/PreferenceStore.h"

namespace ts {
namespace {

// Which panel of a mode's controller says what: level and challenge mode show entry 0 (or 2 for
// the last level) on completion and 1 on failure; adventure mode 1 on success and 0 on failure.
struct Mode {
    std::string_view scene;
    std::string_view controller;
    std::string_view levelKey;
    int completed[2];
    int failed;
};
constexpr Mode kModes[] = {
    {"LevelMode", "gameplay", "modelevels", {0, 2}, 1},
    {"ChallangeMode", "Chllange", "chlevels", {0, 2}, 1},
    {"AdventureMode", "adventure", "", {1, -1}, 0},
};

const Mode* modeOf(std::string_view scene) {
    for (const Mode& m : kModes)
        if (m.scene == scene) return &m;
    return nullptr;
}

void collect(SceneObject& o, const TypeInfo& type, bool activeOnly, std::vector<Component*>& out) {
    if (o.isDestroyed() || (activeOnly && !o.activeInHierarchy())) return;
    for (std::size_t i = 0; i < o.componentCount(); ++i) {
        Component& c = o.component(i);
        if (!c.isDestroyed() && type.isInstance(c)) out.push_back(&c);
    }
    for (std::size_t i = 0; i < o.childCount(); ++i) collect(o.child(i), type, activeOnly, out);
}

std::vector<Component*> componentsOf(Engine& e, std::string_view typeName, bool activeOnly) {
    std::vector<Component*> out;
    if (const TypeInfo* t = TypeRegistry::global().find(typeName))
        for (auto& r : e.roots()) collect(*r, *t, activeOnly, out);
    return out;
}

Component* firstOf(Engine& e, std::string_view typeName) {
    auto all = componentsOf(e, typeName, false);
    return all.empty() ? nullptr : all.front();
}

nlohmann::json fieldOf(const Component& c, std::string_view field) {
    const FieldInfo* f = c.type() ? c.type()->field(field) : nullptr;
    return f ? f->get(c) : nlohmann::json();
}

}  // namespace

AutoplayRide& AutoplayRide::start(Engine& engine) {
    if (AutoplayRide* running = find(engine)) return *running;
    SceneObject& o = engine.createObject(kObjectName);
    engine.keepAcrossLoads(o);
    o.add<RidingBot>();
    return o.add<AutoplayRide>();
}

AutoplayRide* AutoplayRide::find(Engine& engine) {
    for (auto& r : engine.roots())
        if (!r->isDestroyed() && r->name() == kObjectName)
            if (auto* ride = r->get<AutoplayRide>()) return ride;
    return nullptr;
}

void AutoplayRide::stop() {
    // At once, so the bot rides no further step before its object goes.
    if (auto* bot = object().get<RidingBot>()) bot->setEnabled(false);
    engine().destroy(object());
}

Component* AutoplayRide::controller() const {
    const Mode* m = modeOf(engine().activeSceneName());
    return m ? firstOf(engine(), m->controller) : nullptr;
}

bool AutoplayRide::panelShown(Component& c, int index) const {
    if (index < 0) return false;
    const nlohmann::json panels = fieldOf(c, "Panels");
    const auto i = static_cast<std::size_t>(index);
    if (!panels.is_array() || i >= panels.size() || !panels[i].is_string()) return false;
    const SceneObject* o = engine().findPath(panels[i].get<std::string>());
    return o && o->activeInHierarchy();
}

int AutoplayRide::coinsLeft() const {
    return static_cast<int>(componentsOf(engine(), "collectable", true).size());
}

void AutoplayRide::startScene() {
    scene_ = engine().activeSceneName();
    coinsAtStart_ = coinsLeft();
    startPressed_ = false;
}

void AutoplayRide::onLateFrame() {
    if (outcome_ != Outcome::Riding) return;
    const Mode* mode = modeOf(engine().activeSceneName());
    Component* c = controller();
    if (!mode || !c) return;
    if (c != seenController_.get()) {
        seenController_ = c;
        startScene();
    }
    // The player's tap on the instructions panel's OK button.
    if (mode->scene == "AdventureMode" && !startPressed_) {
        startPressed_ = true;
        c->invoke("OKbutton");
    }
    if (Component* timer = firstOf(engine(), "Timer")) {
        const nlohmann::json t = fieldOf(*timer, "Tvalue");
        if (t.is_number()) timeLeft_ = t.get<float>();
    }
    if (SceneObject* b = engine().find(Bicycle::kBodyName))
        if (auto* bike = b->get<Bicycle>()) crashes_ = bike->crashes;
    coinsTaken_ = coinsAtStart_ - coinsLeft();
    if (panelShown(*c, mode->completed[0]) || panelShown(*c, mode->completed[1]))
        outcome_ = Outcome::Completed;
    else if (panelShown(*c, mode->failed))
        outcome_ = Outcome::Failed;
    if (outcome_ == Outcome::Riding) return;
    if (auto* bot = object().get<RidingBot>()) bot->setEnabled(false);
    if (onEnd) onEnd(*this);
}

std::string AutoplayRide::ridden() const {
    const Mode* m = modeOf(scene_);
    if (!m) return scene_.empty() ? std::string("no riding mode") : scene_;
    if (m->levelKey.empty()) return std::string(m->scene);
    return fmt::format("{}:{}", m->scene, engine().prefs().getInt(m->levelKey, 0));
}

std::string AutoplayRide::summary() const {
    const char* what = outcome_ == Outcome::Completed ? "completed" : "failed";
    std::string line = fmt::format("{} {}: {:.1f} s left, {} of {} coins, {} crashes", what,
                                   ridden(), std::max(0.f, timeLeft_), std::max(0, coinsTaken_),
                                   std::max(0, coinsAtStart_), crashes_);
    if (outcome_ == Outcome::Riding) line += " (the ride had not ended)";
    return line;
}

}  // namespace ts
