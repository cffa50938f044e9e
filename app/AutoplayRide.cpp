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
#include "game/records/RideRecorder.h"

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

AutoplayRide& AutoplayRide::start(Engine& engine, bool bot) {
    if (AutoplayRide* running = find(engine)) return *running;
    SceneObject& o = engine.createObject(kObjectName);
    engine.keepAcrossLoads(o);
    if (bot) o.add<RidingBot>();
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

namespace {

Ref<SceneObject> panel(Engine& e, const nlohmann::json& panels, int index) {
    if (index < 0 || !panels.is_array()) return {};
    const auto i = static_cast<std::size_t>(index);
    if (i >= panels.size() || !panels[i].is_string()) return {};
    return e.findPath(panels[i].get<std::string>());
}

bool shown(const Ref<SceneObject>& o) {
    return o && o->activeInHierarchy();
}

}  // namespace

void AutoplayRide::startScene(Component& controller) {
    Engine& e = engine();
    const Mode* mode = modeOf(e.activeSceneName());
    scene_ = e.activeSceneName();
    controller_ = &controller;
    const nlohmann::json panels = fieldOf(controller, "Panels");
    completedPanels_[0] = panel(e, panels, mode->completed[0]);
    completedPanels_[1] = panel(e, panels, mode->completed[1]);
    failedPanel_ = panel(e, panels, mode->failed);
    timer_ = firstOf(e, "Timer");
    bicycle_ = nullptr;
    if (SceneObject* b = e.find(Bicycle::kBodyName)) bicycle_ = b->get<Bicycle>();
    coins_.clear();
    for (Component* c : componentsOf(e, "collectable", true)) coins_.emplace_back(c);
    startPressed_ = false;
}

int AutoplayRide::coinsLeft() const {
    int n = 0;
    for (const auto& c : coins_) n += c && !c->isDestroyed() && c->isActiveAndEnabled();
    return n;
}

void AutoplayRide::takeStock() {
    if (Component* t = timer_.get()) {
        const nlohmann::json v = fieldOf(*t, "Tvalue");
        if (v.is_number()) timeLeft_ = v.get<float>();
    }
    if (auto* bike = static_cast<Bicycle*>(bicycle_.get())) crashes_ = bike->crashes;
    coinsTaken_ = static_cast<int>(coins_.size()) - coinsLeft();
    if (const RideRecorder* r = RideRecorder::current(engine())) {
        rideTime_ = fmt::format(", ride time {}", RideRecorder::timeText(r->steps()));
        if (r->result())
            rideTime_ += fmt::format(", medal {}", medalName(r->result()->record.medal));
    }
}

void AutoplayRide::onLateFrame() {
    if (outcome_ != Outcome::Riding) return;
    Component* c = controller_.get();
    if (!c || scene_ != engine().activeSceneName()) {
        const Mode* mode = modeOf(engine().activeSceneName());
        c = mode ? firstOf(engine(), mode->controller) : nullptr;
        if (!c) return;
        startScene(*c);
    }
    // The player's tap on the instructions panel's OK button.
    if (scene_ == "AdventureMode" && !startPressed_) {
        startPressed_ = true;
        c->invoke("OKbutton");
    }
    if (shown(completedPanels_[0]) || shown(completedPanels_[1]))
        outcome_ = Outcome::Completed;
    else if (shown(failedPanel_))
        outcome_ = Outcome::Failed;
    if (outcome_ == Outcome::Riding) return;
    takeStock();
    if (auto* bot = object().get<RidingBot>()) bot->setEnabled(false);
    if (onEnd) onEnd(*this);
}

std::string AutoplayRide::ridden() const {
    const Mode* m = modeOf(scene_);
    if (!m) return scene_.empty() ? std::string("no riding mode") : scene_;
    if (m->levelKey.empty()) return std::string(m->scene);
    return fmt::format("{}:{}", m->scene, engine().prefs().getInt(m->levelKey, 0));
}

std::string AutoplayRide::summary() {
    if (outcome_ == Outcome::Riding) takeStock();
    const char* what = outcome_ == Outcome::Completed ? "completed" : "failed";
    std::string line =
        fmt::format("{} {}: {:.1f} s left, {} of {} coins, {} crashes{}", what, ridden(),
                    std::max(0.f, timeLeft_), std::max(0, coinsTaken_), coins_.size(), crashes_,
                    rideTime_);
    if (outcome_ == Outcome::Riding) line += " (the ride had not ended)";
    return line;
}

}  // namespace ts
