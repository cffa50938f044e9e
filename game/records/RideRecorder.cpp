/*
 * Runs one attempt from scene start to finish. Start-up finds the bicycle, keys the ride by mode,
 * level and course hash, and loads either a replay or the best ride to race against. Each physics
 * step then goes through recordStep, which feeds replay input, keeps the step, advances counted_
 * and from that count notes gates and moves the ghost. Finishing sets result_, which closes the
 * ride to further steps. Two counts run side by side: ride_.steps holds every step, counted_ only
 * those that are ride time.
 */
#include "game/records/RideRecorder.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/adnet/AdNetwork.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/kit/Bicycle.h"
#include "engine/kit/Checkpoint.h"
#include "engine/kit/ControlHub.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/services/Input.h"
#include "engine/ui/Label.h"
#include "game/records/CourseHash.h"
#include "game/records/MedalTimes.h"
#include "game/records/RideGhost.h"
#include "game/records/RideLevel.h"
#include "game/records/RideReplay.h"
#include "game/session/collectable.h"

namespace ts {
namespace {

// Beyond this a time in hundredths would not fit its 64 bits (a ride of 2.9 billion years).
constexpr std::int64_t kMostTimedSteps = std::numeric_limits<std::int64_t>::max() / 2;

struct RecorderSlot {
    Ref<RideRecorder> current;
};

}  // namespace

RideRecorder* RideRecorder::current(Engine& engine) {
    // Nothing here empties the slot when a recorder goes, so both the component and its object are
    // tested before the pointer is handed out.
    RideRecorder* r = engine.state<RecorderSlot>().current.get();
    return r && !r->isDestroyed() && !r->object().isDestroyed() ? r : nullptr;
}

void RideRecorder::finishReached(Engine& engine) {
    if (RideRecorder* r = current(engine)) r->finish();
}

double RideRecorder::seconds(std::int64_t steps) {
    return static_cast<double>(steps) * Engine::kPhysicsStep;
}

std::string RideRecorder::timeText(std::int64_t steps) {
    // Whole hundredths: a step is two of them, so nothing is rounded. Written by hand, as the
    // HUD asks for it every frame.
    const std::int64_t hundredths = steps < 0 ? 0 : std::min(steps, kMostTimedSteps) * 2;
    // With 3083 steps there are 6166 hundredths: 1 minute, then 61 % 60 = 1 second and 66
    // hundredths, giving 01:01.66.
    const std::int64_t minutes = hundredths / 6000;
    std::array<char, 20> digits{};
    // to_chars writes no terminating zero, so the end it returns is what gives the length.
    char* end = std::to_chars(digits.data(), digits.data() + digits.size(), minutes).ptr;
    const auto digit = [](std::int64_t v) { return static_cast<char>('0' + v); };
    const std::int64_t secs = hundredths / 100 % 60, cents = hundredths % 100;
    const std::array<char, 6> rest{':', digit(secs / 10),  digit(secs % 10),
                                   '.', digit(cents / 10), digit(cents % 10)};
    std::string out;
    if (minutes < 10) out.push_back('0');
    out.append(digits.data(), static_cast<std::size_t>(end - digits.data()));
    out.append(rest.data(), rest.size());
    return out;
}

std::string RideRecorder::splitText(std::int64_t stepsBehind) {
    // The sign is written apart from the size: -42 steps are -84 hundredths, and -84 / 100 is 0,
    // which would lose the minus. Here they give -0.84. Minutes are not split off, so 3050 steps
    // read +61.00.
    const std::int64_t hundredths = std::llabs(stepsBehind) * 2;
    return fmt::format("{}{}.{:02}",
                       stepsBehind < 0   ? "-"
                       : stepsBehind > 0 ? "+"
                                         : "",
                       hundredths / 100, hundredths % 100);
}

void RideRecorder::onCreate() {
    engine().state<RecorderSlot>().current = Ref<RideRecorder>(this);
}

void RideRecorder::onStart() {
    startRide();
}

void RideRecorder::startRide() {
    Engine& e = engine();
    SceneObject* body = e.find(Bicycle::kBodyName);
    bicycle_ = body ? body->get<Bicycle>() : nullptr;
    const std::optional<RideLevel> level = RideLevel::current(e);
    // Leaving here keeps started_ false, which makes recordStep and finish return at once.
    // recordStep relies on that, as ads_ and gatePasses_ are still null.
    if (!bicycle_ || !level) {
        e.log().info("RideRecorder: no bicycle or no riding mode in this scene; nothing is timed");
        return;
    }
    hub_ = bicycle_->controls;
    if (!hub_)
        if (SceneObject* h = e.find(ControlHub::kObjectName)) hub_ = h->get<ControlHub>();
    key_ = RecordKey{level->mode, level->level, courseHash(e, *body)};
    ads_ = &e.state<AdNetwork>();
    gatePasses_ = &Checkpoint::passes(e);
    gatePassesSeen_ = *gatePasses_;
    shellRide_ = key_.mode == RideLevel::kShellScene;
    ride_ = RideFile{};
    // A minute of steps, so a ride seldom moves its steps while it records.
    ride_.steps.reserve(static_cast<std::size_t>(60 / Engine::kPhysicsStep));
    ride_.mode = key_.mode;
    ride_.level = key_.level;
    ride_.course = key_.course;
    const RideGhost::Looks looks = RideGhost::shownLooks(*body);
    ride_.bicycleLook = looks.bicycle;
    ride_.riderLook = looks.rider;
    findGates();
    // Splits run parallel to gates_, one per gate at the same index, so the gates must have been
    // found first.
    ride_.splits.assign(gates_.size(), RideFile::kNotPassed);
    Records& records = e.state<Records>();
    records.noteCourse(e, key_);
    coins_.clear();
    for (collectable* c : e.findComponents<collectable>())
        if (!c->isDestroyed() && !c->object().isDestroyed()) coins_.emplace_back(c);
    started_ = true;
    if (Label* l = splitLabel.get()) {
        // Taken before any split is shown, as showSplit overwrites the label's colour and needs
        // this one for a level split.
        levelColor_ = l->color;
        l->object().setActive(false);
    }
    // A replay that was asked for takes the place of the race against the best ride: no ghost or
    // splits are loaded, even when startReplay refuses it.
    if (e.state<RideReplay>().asked()) {
        startReplay();
    } else if (const RideRecord* best = records.find(e, key_)) {
        try {
            RideFile bestRide = RideFile::decode(best->ride);
            // A best ride from before splits were kept has none to race against.
            if (bestRide.splits.size() == gates_.size()) bestSplits_ = std::move(bestRide.splits);
            // The splits may have been moved out of bestRide above; keepGhost reads only its steps
            // and looks.
            if (e.prefs().getInt(kGhostsKey, 1) != 0) keepGhost(bestRide);
        } catch (const RideFile::Error& err) {
            e.log().info(
                fmt::format("RideRecorder: the best ride of {}:{} is unreadable ({}); "
                            "no ghost or splits",
                            key_.mode, key_.level, err.what()));
        }
    }
    if (SceneObject* g = ghost.get()) g->setActive(!ghostSteps_.empty());
    moveGhost();
}

void RideRecorder::keepGhost(const RideFile& best) {
    // The ghost races on ride time: it waits at the start line while the shell's objective
    // shows, and stands still behind a pause, however long either lasted in the best ride.
    ghostSteps_.clear();
    // Dropping the uncounted steps lets moveGhost use counted_ as the index: a best ride of 500
    // steps with 40 uncounted leaves 460 poses.
    for (const RideFile::Step& s : best.steps)
        if (s.counted) ghostSteps_.push_back(s);
    if (ghostSteps_.empty() && !best.steps.empty()) ghostSteps_.push_back(best.steps.front());
    SceneObject* g = ghost.get();
    ghostLook_ = g ? g->get<RideGhost>() : nullptr;
    if (RideGhost* look = ghostLook_.get()) look->dress({best.bicycleLook, best.riderLook});
}

void RideRecorder::findGates() {
    Engine& e = engine();
    std::vector<std::pair<float, Checkpoint*>> along;
    const PhysicsWorld& world = PhysicsWorld::of(e);
    for (Checkpoint* c : e.findComponents<Checkpoint>())
        if (!c->isDestroyed() && c->object().activeInHierarchy())
            along.emplace_back(world.toPlane(c->transform().position()).x, c);
    // Stored splits are matched to gates by index alone, so the order matters beyond this ride.
    // Only distances are compared, never pointers, and gates at equal distance stay in the order
    // found.
    std::stable_sort(along.begin(), along.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    gates_.clear();
    for (const auto& [distance, gate] : along) gates_.emplace_back(gate);
}

void RideRecorder::startReplay() {
    Engine& e = engine();
    RideReplay& asked = e.state<RideReplay>();
    std::optional<RideFile> ride = asked.ride;
    if (asked.bestOfLevel) {
        const RideRecord* best = e.state<Records>().find(e, key_);
        if (!best) {
            asked.refused = fmt::format("{}:{} has no recorded ride on its present course",
                                        key_.mode, key_.level);
        } else {
            try {
                ride = RideFile::decode(best->ride);
            } catch (const RideFile::Error& err) {
                asked.refused = fmt::format("the recorded ride of {}:{} is unreadable: {}",
                                            key_.mode, key_.level, err.what());
            }
        }
    } else if (ride && (ride->mode != key_.mode || ride->level != key_.level)) {
        asked.refused = fmt::format("the ride is of {}:{}, not of {}:{}", ride->mode, ride->level,
                                    key_.mode, key_.level);
    } else if (ride && ride->course != key_.course) {
        asked.refused = fmt::format(
            "the ride was recorded on another course of {}:{} (the level has changed since)",
            key_.mode, key_.level);
    }
    if (!asked.refused.empty()) {
        e.log().info("replay refused: " + asked.refused);
        // playback_ stays empty after a refusal, so the scene runs on the player's input.
        return;
    }
    playback_ = std::move(ride);
    rideRecordedLooks();
}

void RideRecorder::rideRecordedLooks() {
    // The inputs only replay the ride on the bicycle they rode: another model's tuning takes
    // them elsewhere. The player's choice stays stored as it is; only this scene shows another.
    Bicycle* bike = bicycle_.get();
    if (!bike || !playback_) return;
    const RideGhost::Looks recorded{playback_->bicycleLook, playback_->riderLook};
    const RideGhost::Looks shown = RideGhost::showLooks(bike->object(), recorded);
    if (recorded.bicycle != RideFile::kUnknownLook && shown.bicycle != recorded.bicycle)
        engine().log().info(fmt::format(
            "replay: the ride's bicycle model {} is not in this scene; it rides on the one chosen",
            recorded.bicycle));
    // startRide noted the looks before this change, so they are noted again for the ride now being
    // recorded.
    ride_.bicycleLook = shown.bicycle;
    ride_.riderLook = shown.rider;
}

void RideRecorder::onPhysicsStep() {
    recordStep();
}

void RideRecorder::clearSteps() {
    // The number of kept steps is also the position in a replay, so clearing them makes the replay
    // feed its first step again.
    ride_.steps.clear();
    counted_ = 0;
}

void RideRecorder::recordStep() {
    // Once there is a result nothing more is kept, so the time and steps stay as they were at the
    // finish even if physics steps go on.
    if (!started_ || result_) return;
    Bicycle* bike = bicycle_.get();
    ControlHub* hub = hub_.get();
    if (!bike) return;
    // A replay is followed step for step, the nth physics step getting the nth recorded input.
    // Uncounted steps are kept for that reason too: leaving them out would shift the inputs after
    // them.
    const std::size_t at = ride_.steps.size();
    RideFile::Step step;
    if (playback_) {
        if (at < playback_->steps.size()) {
            const RideFile::Step& s = playback_->steps[at];
            if (hub) {
                hub->vertical = s.vertical;
                hub->horizontal = s.horizontal;
            }
            bike->reversed = s.reversed;
            // Taken from the recording, so a step that did not count in the recorded ride does not
            // count in its replay.
            step.counted = s.counted;
        } else if (hub) {
            // Past the last recorded step the controls are let go rather than held at their last
            // values.
            hub->vertical = 0;
            hub->horizontal = 0;
        }
    } else {
        // Time under a full-screen ad is not the rider's.
        step.counted = !ads_->showing() && (!shellRide_ || RideLevel::riding(engine()));
    }
    if (hub) {
        step.vertical = hub->verticalInput();
        step.horizontal = hub->horizontalInput();
    }
    step.reversed = bike->reversed;
    step.position = bike->object().transform().position();
    step.rotation = bike->object().transform().rotation();
    ride_.steps.push_back(step);
    // A bool adds 0 or 1. This comes before the gates are noted, so a split includes the step in
    // which the pass was seen.
    counted_ += step.counted;
    // Comparing one counter spares a walk over the gates in steps where none was passed.
    if (*gatePasses_ != gatePassesSeen_) {
        gatePassesSeen_ = *gatePasses_;
        noteGates();
    }
    // Within the step, so the ghost's wheels and rider follow in this frame's own hooks.
    if (step.counted) moveGhost();
}

void RideRecorder::noteGates() {
    for (std::size_t i = 0; i < gates_.size(); ++i) {
        if (ride_.splits[i] != RideFile::kNotPassed) continue;
        const Checkpoint* gate = gates_[i].get();
        if (!gate || !gate->passed) continue;
        // With 1458 steps here and 1500 in the best ride the split is 1458 - 1500 = -42, shown as
        // -0.84.
        ride_.splits[i] = counted_;
        if (i < bestSplits_.size() && bestSplits_[i] != RideFile::kNotPassed)
            showSplit(counted_ - bestSplits_[i]);
    }
}

void RideRecorder::showSplit(std::optional<std::int64_t> stepsBehind) {
    shownSplit_ = stepsBehind;
    Label* l = splitLabel.get();
    if (!l) return;
    l->object().setActive(stepsBehind.has_value());
    if (!stepsBehind) return;
    // The end is set in kept steps, uncounted ones included: a split shown at step 1460 goes at
    // 1560. While no steps come, it stays.
    splitUntil_ = ride_.steps.size() + kSplitShownSteps;
    l->text = splitText(*stepsBehind);
    l->color = *stepsBehind < 0 ? aheadColor : *stepsBehind > 0 ? behindColor : levelColor_;
}

void RideRecorder::finish() {
    if (!started_ || result_) return;
    Engine& e = engine();
    Result r;
    const MedalTimes* times = e.findComponent<MedalTimes>();
    const Medal medal = times ? times->medalFor(seconds(counted_)) : Medal::None;
    r.stunts = bicycle_ ? bicycle_->stunts() : 0;
    r.coinsOnCourse = static_cast<int>(coins_.size());
    // A replay does not reach Records::complete, so finishing one hands no ride to the records;
    // only its time and medal are filled in.
    if (playback_) {
        r.record.steps = counted_;
        r.record.medal = medal;
    } else {
        r.record = e.state<Records>().complete(e, key_, counted_, medal, r.stunts, ride_);
    }
    result_ = r;
    // No steps are kept after the finish, so the step count would never reach splitUntil_ and the
    // split would stay up.
    showSplit(std::nullopt);
    e.log().info(fmt::format("ride time {} of {}:{}{}{}", timeText(counted_), key_.mode, key_.level,
                             medal == Medal::None ? "" : ", " + std::string(medalName(medal)),
                             r.record.newBest ? ", new best" : ""));
}

int RideRecorder::coinsTaken() const {
    int n = 0;
    // An empty reference counts as taken just like a destroyed coin. The count is made at each
    // call, so it can still grow after the finish.
    for (const Ref<collectable>& c : coins_)
        n += !c || c->isDestroyed() || c->object().isDestroyed();
    return n;
}

void RideRecorder::restartRide() {
    if (!RideLevel::restart(engine()))
        engine().log().info("RideRecorder: no riding mode to restart here");
}

void RideRecorder::onFrame() {
    // labelSteps_ starts at -1, so the first frame writes the time even with no step counted;
    // after that the text is built only when the count changes.
    if (Label* l = timeLabel.get(); l && counted_ != labelSteps_) {
        l->text = timeText(counted_);
        labelSteps_ = counted_;
    }
    if (shownSplit_ && ride_.steps.size() >= splitUntil_) showSplit(std::nullopt);
    if (engine().input().wentDown(Key::R)) restartRide();
}

void RideRecorder::moveGhost() {
    SceneObject* g = ghost.get();
    if (!g || ghostSteps_.empty()) return;
    // Past the best ride's end the ghost stays on the last pose: with 460 poses, counts of 459 and
    // more show pose 459. An empty list must be ruled out first, or size() - 1 would wrap round.
    const std::size_t at = std::min(static_cast<std::size_t>(counted_), ghostSteps_.size() - 1);
    if (RideGhost* look = ghostLook_.get()) {
        look->pose(ghostSteps_[at]);
    } else {
        g->transform().setPosition(ghostSteps_[at].position);
        g->transform().setRotation(ghostSteps_[at].rotation);
    }
}

}  // namespace ts

namespace {
const ts::Registration<ts::RideRecorder> rideRecorderRegistration{
    "RideRecorder", [](ts::TypeBuilder<ts::RideRecorder>& t) {
        t.field("timeLabel", &ts::RideRecorder::timeLabel)
            .field("splitLabel", &ts::RideRecorder::splitLabel)
            .field("aheadColor", &ts::RideRecorder::aheadColor)
            .field("behindColor", &ts::RideRecorder::behindColor)
            .field("ghost", &ts::RideRecorder::ghost)
            .op("restartRide", &ts::RideRecorder::restartRide);
    }};
}  // namespace
