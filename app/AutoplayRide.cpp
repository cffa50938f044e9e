/*
 * Follows one ride frame by frame from an object that survives scene loads. onLateFrame waits for
 * a mode controller, lets startScene look up the panels, countdown, bicycle and coins, presses
 * start once per scene and then watches the panels. The first panel seen fixes the outcome:
 * takeStock records the figures, the bot is switched off and onEnd runs, after which later frames
 * return at once. summary takes fresh stock only while the ride is still going.
 */
#include "app/AutoplayRide.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/kit/Bicycle.h"
#include "engine/kit/RidingBot.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "game/records/RideLevel.h"
#include "game/records/RideRecorder.h"
#include "game/save/PrefKeys.h"
#include "game/session/RidingMode.h"
#include "game/session/Timer.h"
#include "game/session/collectable.h"
#include "game/shell/GameplayScript_Handler.h"
#include "game/shell/LevelModel_Handler.h"
#include "game/shell/TimerScript.h"

namespace ts {
namespace {

bool shown(const Ref<SceneObject>& o) {
    return o && o->activeInHierarchy();
}

}  // namespace

AutoplayRide& AutoplayRide::start(Engine& engine, bool bot) {
    // A second call hands back the ride already there, and its bot argument then has no effect.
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

void AutoplayRide::startScene(Component& controller) {
    Engine& e = engine();
    scene_ = e.activeSceneName();
    controller_ = &controller;
    // Null for a controller that is not the shell's. shell_ then decides which panels are used,
    // how the ride is started and where the time left is read.
    shell_ = dynamic_cast<GameplayScript_Handler*>(&controller);
    if (GameplayScript_Handler* shell = shell_.get()) {
        completedPanels_[0] = shell->completeScreen;
        // The shell fills one slot only, so the second is cleared lest it keep a panel of an
        // earlier scene.
        completedPanels_[1] = nullptr;
        failedPanel_ = shell->failedScreen;
    } else {
        completedPanels_[0] = session::ridePanel(e, session::PanelRole::Complete);
        completedPanels_[1] = session::ridePanel(e, session::PanelRole::LastComplete);
        failedPanel_ = session::ridePanel(e, session::PanelRole::Failed);
    }
    timer_ = e.findComponent<Timer>(true);
    // Cleared first, so that a scene without the body leaves null and not the bicycle of the scene
    // before.
    bicycle_ = nullptr;
    if (SceneObject* b = e.find(Bicycle::kBodyName)) bicycle_ = b->get<Bicycle>();
    coins_.clear();
    for (collectable* c : e.findComponents<collectable>()) coins_.emplace_back(c);
    startPressed_ = false;
}

int AutoplayRide::coinsLeft() const {
    int n = 0;
    // A coin is left while it exists and is active and enabled, so both destroying and
    // deactivating it count as taking it. With 10 coins at the start and 3 deactivated this gives
    // 7, and takeStock records 3 taken.
    for (const auto& c : coins_) n += c && !c->isDestroyed() && c->isActiveAndEnabled();
    return n;
}

bool AutoplayRide::pressShellStart() {
    // After the loading screen and any cut-scene, as a player would.
    GameplayScript_Handler* shell = shell_.get();
    // False makes onLateFrame try again in the next frame, until the panel shows.
    if (!shell || !shown(shell->objDialoug)) return false;
    Button* go = shell->objDialoug->getInChildren<Button>();
    return go && go->click();
}

float AutoplayRide::shellTimeLeft() const {
    const GameplayScript_Handler* shell = shell_.get();
    const LevelModel_Handler* model = shell ? shell->currentLevelModel.get() : nullptr;
    const TimerScript* countdown = model ? model->timerScript.get() : nullptr;
    return countdown ? countdown->time : 0;
}

void AutoplayRide::takeStock() {
    if (Timer* t = timer_.get()) timeLeft_ = t->Tvalue;
    // Comes second so that in the shell its own countdown wins over a Timer found in the scene.
    if (shell_) timeLeft_ = shellTimeLeft();
    if (Bicycle* bike = bicycle_.get()) crashes_ = bike->crashes;
    coinsTaken_ = static_cast<int>(coins_.size()) - coinsLeft();
    if (const RideRecorder* r = RideRecorder::current(engine())) {
        // Assigned afresh, so taking stock repeatedly does not lengthen the text. The leading
        // comma lets summary append it as it is, or append nothing when there was no recorder.
        rideTime_ = fmt::format(", ride time {}", RideRecorder::timeText(r->steps()));
        if (r->result())
            rideTime_ += fmt::format(", medal {}", medalName(r->result()->record.medal));
    }
}

void AutoplayRide::onLateFrame() {
    if (outcome_ != Outcome::Riding) return;
    Engine& e = engine();
    // The scene name alone would miss a reload of the same scene; there the old controller is gone
    // and its Ref reads as null.
    if (!controller_.get() || scene_ != e.activeSceneName()) {
        Component* c = session::runningController(e);
        if (!c) c = GameplayScript_Handler::live(e);
        // No mode is running yet, for instance in a menu, so the next frame looks again.
        if (!c) return;
        startScene(*c);
    }
    // The player's tap on the opening panel's start button, where the mode has one.
    if (!startPressed_) {
        if (shell_) {
            // Stays false until the button took the click, whereas the other modes get a single
            // beginRide per scene.
            startPressed_ = pressShellStart();
        } else {
            startPressed_ = true;
            session::beginRide(e);
        }
    }
    // Completion is tested first, so it wins if both kinds of panel show in the same frame.
    if (shown(completedPanels_[0]) || shown(completedPanels_[1]))
        outcome_ = Outcome::Completed;
    else if (shown(failedPanel_))
        outcome_ = Outcome::Failed;
    if (outcome_ == Outcome::Riding) return;
    // Must come before onEnd: the outcome is already set, so a summary made there no longer takes
    // stock itself.
    takeStock();
    if (auto* bot = object().get<RidingBot>()) bot->setEnabled(false);
    if (onEnd) onEnd(*this);
}

std::string AutoplayRide::ridden() const {
    // The shell keeps its level under a key of its own, so it is handled before the mode table is
    // asked. A mode with a level key gives "LevelMode:3", one without gives the bare scene name.
    if (scene_ == RideLevel::kShellScene)
        return fmt::format("{}:{}", scene_, engine().prefs().getInt(keys::SelectedLevel, 0));
    const std::optional<session::ModeId> mode = session::modeNamed(scene_);
    if (!mode) return scene_.empty() ? std::string("no riding mode") : scene_;
    const std::optional<std::string_view> key = session::levelKey(*mode);
    if (!key) return scene_;
    return fmt::format("{}:{}", scene_, engine().prefs().getInt(*key, 0));
}

std::string AutoplayRide::summary() {
    if (outcome_ == Outcome::Riding) takeStock();
    // A ride still going also reads "failed" here; the suffix added below tells the two apart.
    const char* what = outcome_ == Outcome::Completed ? "completed" : "failed";
    std::string line = fmt::format("{} {}: {:.1f} s left, {} of {} coins, {} crashes{}", what,
                                   ridden(), std::max(0.f, timeLeft_), std::max(0, coinsTaken_),
                                   coins_.size(), crashes_, rideTime_);
    if (outcome_ == Outcome::Riding) line += " (the ride had not ended)";
    return line;
}

}  // namespace ts
