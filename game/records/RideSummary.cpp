/*
 * Shows a card with the finished ride's figures while one of the watched panels is up. onFrame
 * looks for a change in whether a panel is active, and only then asks the current RideRecorder for
 * a result. With a result it shows the card and fill copies the figures into its labels; without
 * one the card stays hidden.
 */
#include "game/records/RideSummary.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/records/RideRecorder.h"
#include "game/session/SessionSteps.h"

namespace ts {

std::string RideSummary::medalSprite(Medal m) {
    switch (m) {
        case Medal::Gold:
            return "MedalGold";
        case Medal::Silver:
            return "MedalSilver";
        case Medal::Bronze:
            return "MedalBronze";
        case Medal::None:
            break;
    }
    return {};
}

void RideSummary::onStart() {
    session::setActive(card, false);
}

void RideSummary::onFrame() {
    const bool showing = std::any_of(panels.begin(), panels.end(), [](const Ref<SceneObject>& p) {
        return p && p->activeInHierarchy();
    });
    // Acting on the change alone means fill runs once per appearance, so the coin count is the one
    // at that moment.
    if (showing == shown_) return;
    shown_ = showing;
    const RideRecorder* recorder = RideRecorder::current(engine());
    const bool ridden = recorder && recorder->result();
    session::setActive(card, showing && ridden);
    if (showing && ridden) fill();
}

void RideSummary::fill() {
    // Both dereferences rely on onFrame having just checked that a recorder and its result exist.
    const RideRecorder& recorder = *RideRecorder::current(engine());
    const RideRecorder::Result& r = *recorder.result();
    const Records::Outcome& o = r.record;
    // previousBest is the best before this ride, so the smaller of the two is shown: 1500 before
    // and 1458 now give BEST 00:29.16. A first ride is its own best.
    const std::int64_t bestSteps = o.previousBest ? std::min(*o.previousBest, o.steps) : o.steps;
    session::setText(time, "TIME " + RideRecorder::timeText(o.steps));
    session::setText(best, "BEST " + RideRecorder::timeText(bestSteps));
    session::setActive(newBest, o.newBest);
    // The ts:: is needed, as the member medalName would otherwise hide the function of that name.
    std::string name(ts::medalName(o.medal));
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    session::setText(medalName, o.medal == Medal::None ? "NO MEDAL" : name);
    if (Image* m = medal.get()) {
        m->sprite.name = medalSprite(o.medal);
        m->object().setActive(o.medal != Medal::None);
    }
    session::setText(coins, fmt::format("COINS {} / {}", recorder.coinsTaken(), r.coinsOnCourse));
    session::setText(stunts, fmt::format("STUNTS {}", r.stunts));
}

}  // namespace ts

namespace {
const ts::Registration<ts::RideSummary> rideSummaryRegistration{
    "RideSummary", [](ts::TypeBuilder<ts::RideSummary>& t) {
        using S = ts::RideSummary;
        t.field("panels", &S::panels)
            .field("card", &S::card)
            .field("time", &S::time)
            .field("best", &S::best)
            .field("medal", &S::medal)
            .field("medalName", &S::medalName)
            .field("newBest", &S::newBest)
            .field("coins", &S::coins)
            .field("stunts", &S::stunts);
    }};
}  // namespace
