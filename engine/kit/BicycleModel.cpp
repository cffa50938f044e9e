/*
 * Turns one bicycle's numbers into menu ratings and hands the same numbers to a riding bicycle.
 * Each rating is worked out afresh when asked, grip and jump from the sanitized tuning, while
 * activation passes the tuning on as it stands.
 */
#include "engine/kit/BicycleModel.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/kit/Bicycle.h"

namespace ts {
namespace {
// The ends of each bar: what the slowest, least gripping or heaviest bicycle could have.
constexpr float kSlowest = 8, kFastest = 14;
constexpr float kLeastGrip = 0.7f, kMostGrip = 1.5f;
// Newton-metres of air lean per kilogram turned.
constexpr float kLeastAir = 1.6f, kMostAir = 3.6f;

// Linear from lo to hi but never under 0.05: a topSpeed of 11 gives (11 - 8) / (14 - 8) = 0.5.
float share(float v, float lo, float hi) {
    return std::clamp((v - lo) / (hi - lo), 0.05f, 1.f);
}
}  // namespace

float BicycleModel::speedRating() const {
    return share(topSpeed, kSlowest, kFastest);
}

float BicycleModel::gripRating() const {
    return share(tuning.sanitized().tyreGrip, kLeastGrip, kMostGrip);
}

float BicycleModel::jumpRating() const {
    const BicycleTuning t = tuning.sanitized();
    return share(t.leanTorque * t.airControl / (t.frameMass + t.riderMass), kLeastAir, kMostAir);
}

void BicycleModel::onActivate() {
    // The search starts at the parent and ends at the nearest Bicycle; without one, activation
    // changes nothing.
    for (SceneObject* o = object().parent(); o; o = o->parent())
        if (Bicycle* b = o->get<Bicycle>()) {
            b->retune(topSpeed, tuning);
            return;
        }
}

}  // namespace ts

namespace {
const ts::Registration<ts::BicycleModel> bicycleModelRegistration{
    "BicycleModel", [](ts::TypeBuilder<ts::BicycleModel>& t) {
        t.field("topSpeed", &ts::BicycleModel::topSpeed).field("tuning", &ts::BicycleModel::tuning);
    }};
}  // namespace
