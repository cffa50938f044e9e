#include "game/coach/RideCoach.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/kit/Bicycle.h"
#include "engine/kit/Checkpoint.h"
#include "engine/kit/ControlHub.h"
#include "engine/kit/Course.h"
#include "engine/kit/RidingBot.h"
#include "engine/services/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/records/RideReplay.h"

namespace ts {
namespace {

struct Tip {
    std::string_view text;
    // The keys that do it; the chip names the keyboard keys they are bound to.
    std::array<Key, 2> keys;
};

// By CoachSkill. "{}" in a text stands for the first of its keys.
constexpr std::array<Tip, CoachProgress::kSkills> kTips = {{
    {"Lean back before the ramp", {Key::A, Key::Left}},
    {"Lean to land level", {Key::A, Key::D}},
    {"Jump the spikes", {Key::W, Key::Up}},
    {"Hold {} to go back to the checkpoint", {Key::S, Key::Down}},
}};
constexpr std::string_view kBackToStart = "Hold {} to go back to the start";

// The bound keyboard keys, "A / Left"; a key bound to none is left out.
std::vector<std::string> boundNames(const Input& input, const Tip& tip) {
    std::vector<std::string> names;
    for (const Key k : tip.keys)
        if (const std::string& n = input.boundName(k);
            !n.empty() && std::find(names.begin(), names.end(), n) == names.end())
            names.push_back(n);
    return names;
}

// Metres before a kicker's lip, and before a barrier, in which its tip comes: far enough to act
// on at riding speed, near enough to belong to it.
constexpr float kKickerFrom = 15, kKickerTo = 3;
constexpr float kBarrierFrom = 12, kBarrierTo = 3;
// A barrier this close behind a lip is cleared by the kicker's jump.
constexpr float kBarrierBehindLip = 3;
// Where a lean back counts for the kicker ahead: from this far before its ramp to its lip.
constexpr float kLeanFrom = 8;
constexpr float kLeanInput = 0.3f;
// The wheels leave the ground up to this far past a lip (the bicycle's middle is ahead of its
// rear wheel) and no further before it.
constexpr float kTakeOffPast = 3, kTakeOffBefore = 1;
// A flight this long asks for a level landing; a landing counts once ridden on from this long.
constexpr float kFlightSeconds = 0.4f, kTellInAir = 0.2f, kCleanLanding = 0.5f;
// Standing still: slower than this, for this long while pedalling, or this long at all.
constexpr float kStillSpeed = 0.3f, kStuckPedalling = 2, kStuckStanding = 6;
// Metres past the start line before standing still can mean being stuck.
constexpr float kLeftStart = 4;
// Fading in and out, seconds.
constexpr float kFadeIn = 0.15f, kFadeOut = 0.3f;
constexpr float kLookEvery = 0.5f;

}  // namespace

void RideCoach::onStart() {
    if (!bicycle)
        if (SceneObject* o = engine().find(Bicycle::kBodyName)) bicycle = o->get<Bicycle>();
    for (SceneObject* o = &object(); o && !canvas_; o = o->parent())
        if (Canvas* c = o->get<Canvas>()) canvas_ = c;
    if (SceneObject* p = prompt.get()) {
        std::vector<Image*> images;
        std::vector<Label*> labels;
        p->collectInChildren(images, true);
        p->collectInChildren(labels, true);
        for (Image* i : images) looks_.push_back({i, {}, i->color});
        for (Label* l : labels) looks_.push_back({{}, l, l->color});
    }
    if (Bicycle* b = bicycle.get()) {
        crashes_ = crashesAtPutBack_ = b->crashes;
        lastDistance_ = b->distance;
        // The rider asked for it when no crash came before it.
        b->onPutBack.addListener(*this, [this] {
            const Bicycle* bike = bicycle.get();
            if (!bike) return;
            putBackCalled_ = putBackCalled_ || bike->crashes == crashesAtPutBack_;
            crashesAtPutBack_ = bike->crashes;
        });
    }
    hide();
}

bool RideCoach::silent() {
    if (const RideReplay* r = engine().findState<RideReplay>(); r && r->asked()) return true;
    // The bot rides from an object of its own at the top of the scene.
    const auto& roots = engine().roots();
    return std::any_of(roots.begin(), roots.end(), [](const auto& r) {
        const RidingBot* bot = r->template get<RidingBot>();
        return bot && bot->isActiveAndEnabled();
    });
}

void RideCoach::findCourse() {
    Course* found = nullptr;
    for (Course* c : engine().findComponents<Course>())
        if (c->isActiveAndEnabled()) {
            found = c;
            break;
        }
    if (found == course_.get()) return;
    course_ = found;
    spots_ = found ? CourseSpots::read(found->plan()) : CourseSpots{};
    kickerTold_.assign(spots_.kickers.size(), false);
    barrierTold_.assign(spots_.barriers.size(), false);
}

float RideCoach::pedalInput() const {
    const Bicycle* b = bicycle.get();
    const ControlHub* hub = b ? b->controls.get() : nullptr;
    return hub ? hub->verticalInput() : 0;
}

float RideCoach::leanInput() const {
    const Bicycle* b = bicycle.get();
    const ControlHub* hub = b ? b->controls.get() : nullptr;
    return hub ? hub->horizontalInput() : 0;
}

bool RideCoach::checkpointPassed() const {
    const Course* c = course_.get();
    if (!c) return false;
    std::vector<Checkpoint*> gates;
    c->object().collectInChildren(gates);
    return std::any_of(gates.begin(), gates.end(), [](const Checkpoint* g) { return g->passed; });
}

void RideCoach::onFrame() {
    const Bicycle* b = bicycle.get();
    const float dt = static_cast<float>(engine().clock().delta());
    if (!b || dt <= 0) return;
    if ((lookAgain_ -= dt) <= 0) {
        lookAgain_ = kLookEvery;
        findCourse();
    }
    const Canvas* canvas = canvas_.get();
    if ((canvas && !canvas->enabled()) || silent()) {
        hide();
        return;
    }
    CoachProgress progress(engine().prefs());
    learn(*b, progress, dt);
    if (progress.tipsOn())
        coach(*b, progress, dt);
    else
        hide();
    lastDistance_ = b->distance;
}

void RideCoach::learn(const Bicycle& b, CoachProgress& progress, float dt) {
    if (putBackCalled_) {
        putBackCalled_ = false;
        progress.practised(CoachSkill::GoBack);
    }
    if (b.crashes != crashes_ || b.crashed) {
        // A crash voids whatever it interrupted.
        crashes_ = b.crashes;
        landing_.reset();
        flight_ = {};
        inAir_ = false;
        leanedBefore_.reset();
        return;
    }
    const float d = b.distance;
    for (const CourseSpots::Kicker& k : spots_.kickers)
        if (d >= k.rampStart - kLeanFrom && d <= k.lip && leanInput() < -kLeanInput)
            leanedBefore_ = k.lip;
    const bool air = !b.wheelDown(false) && !b.wheelDown(true);
    if (air && !inAir_) {
        flight_ = {};
        flight_.leanedIntoKicker = leanedBefore_ && d - *leanedBefore_ <= kTakeOffPast &&
                                   *leanedBefore_ - d <= kTakeOffBefore;
        leanedBefore_.reset();
    }
    if (air) flight_.seconds += dt;
    if (!air && inAir_ && flight_.seconds >= kFlightSeconds)
        landing_ = Landing{0, flight_.leanedIntoKicker};
    inAir_ = air;
    if (landing_ && (landing_->since += dt) >= kCleanLanding) {
        progress.practised(CoachSkill::Landing);
        if (landing_->fromKicker) progress.practised(CoachSkill::Kicker);
        landing_.reset();
    }
    for (const float bar : spots_.barriers)
        if (lastDistance_ < bar && d >= bar && d - lastDistance_ < 2)
            progress.practised(CoachSkill::Spikes);
}

void RideCoach::coach(const Bicycle& b, const CoachProgress& progress, float dt) {
    if (current_) {
        shownFor_ += dt;
        if (shownFor_ >= kShowSeconds)
            hide();
        else
            fade(std::min({1.f, shownFor_ / kFadeIn, (kShowSeconds - shownFor_) / kFadeOut}));
    }
    if (b.crashed) {
        // What the rider was told to do is past; only the way back still helps.
        if (current_ != CoachSkill::GoBack) hide();
        return;
    }
    const float d = b.distance;
    const bool forward = b.speed > 0.5f;
    // Each tip comes once an approach: riding back before its place arms it again.
    for (std::size_t i = 0; i < spots_.kickers.size(); ++i) {
        const CourseSpots::Kicker& k = spots_.kickers[i];
        if (d < k.lip - kKickerFrom - 1) kickerTold_[i] = false;
        if (kickerTold_[i] || !forward || d < k.lip - kKickerFrom || d > k.lip - kKickerTo)
            continue;
        kickerTold_[i] = true;
        if (!progress.learned(CoachSkill::Kicker)) {
            show(CoachSkill::Kicker);
            // The jump is the way over spikes behind the lip: one tip for both.
            for (std::size_t j = 0; j < spots_.barriers.size(); ++j)
                if (spots_.kickerBefore(spots_.barriers[j], kBarrierBehindLip) == &k)
                    barrierTold_[j] = true;
        }
    }
    for (std::size_t i = 0; i < spots_.barriers.size(); ++i) {
        const float bar = spots_.barriers[i];
        const CourseSpots::Kicker* lip = spots_.kickerBefore(bar, kBarrierBehindLip);
        // Behind a kicker the tip comes with the kicker's, where there is still time to pedal.
        const float from = lip ? lip->lip - kKickerFrom : bar - kBarrierFrom;
        const float to = lip ? lip->lip - kKickerTo : bar - kBarrierTo;
        if (d < from - 1) barrierTold_[i] = false;
        if (barrierTold_[i] || !forward || d < from || d > to) continue;
        barrierTold_[i] = true;
        if (!progress.learned(CoachSkill::Spikes)) show(CoachSkill::Spikes);
    }
    if (inAir_) {
        if (!toldInFlight_ && flight_.seconds >= kTellInAir &&
            !progress.learned(CoachSkill::Landing)) {
            toldInFlight_ = true;
            show(CoachSkill::Landing);
        }
    } else {
        toldInFlight_ = false;
    }
    // Stuck: not moving though pedalling, or standing still a long while out on the course.
    if (std::abs(b.speed) < kStillSpeed) {
        stillFor_ += dt;
        if (pedalInput() > kLeanInput) stillPedalling_ += dt;
    } else {
        stillFor_ = stillPedalling_ = 0;
        toldStuck_ = false;
    }
    const bool stuck = stillPedalling_ >= kStuckPedalling || stillFor_ >= kStuckStanding;
    if (stuck && !toldStuck_ && d > Course::kStartDistance + kLeftStart &&
        !progress.learned(CoachSkill::GoBack)) {
        toldStuck_ = true;
        show(CoachSkill::GoBack);
    }
}

void RideCoach::show(CoachSkill skill) {
    const Tip& tip = kTips.at(static_cast<std::size_t>(skill));
    // Read as the tip comes: the key map may have been read after the ride began.
    const std::vector<std::string> names = boundNames(engine().input(), tip);
    current_ = skill;
    shownFor_ = 0;
    const std::string_view form =
        skill == CoachSkill::GoBack && !checkpointPassed() ? kBackToStart : tip.text;
    showing = fmt::format(fmt::runtime(form), names.empty() ? keyCapName(tip.keys.front())
                                                            : std::string_view(names.front()));
    if (Label* l = text.get()) l->text = showing;
    if (Label* l = keys.get()) l->text = fmt::format("{}", fmt::join(names, " / "));
    if (SceneObject* p = prompt.get()) p->setActive(true);
    fade(0);
}

void RideCoach::hide() {
    current_.reset();
    showing.clear();
    if (SceneObject* p = prompt.get(); p && p->activeSelf()) p->setActive(false);
}

void RideCoach::fade(float share) {
    for (const Look& l : looks_) {
        Color c = l.color;
        c.a *= share;
        if (Image* i = l.image.get()) i->color = c;
        if (Label* t = l.label.get()) t->color = c;
    }
}

}  // namespace ts

namespace {
const ts::Registration<ts::RideCoach> rideCoachRegistration{"RideCoach",
                                                            [](ts::TypeBuilder<ts::RideCoach>& t) {
                                                                using C = ts::RideCoach;
                                                                t.field("prompt", &C::prompt)
                                                                    .field("text", &C::text)
                                                                    .field("keys", &C::keys)
                                                                    .field("bicycle", &C::bicycle)
                                                                    .field("showing", &C::showing);
                                                            }};
}  // namespace
