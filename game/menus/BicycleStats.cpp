/*
 * Each frame, looks for the first listed bicycle that is active in the hierarchy and has a
 * BicycleModel, and copies its three ratings into the fill of three bar images. Nothing is cached,
 * so after a switch of bicycles the next onFrame shows the new numbers.
 */
#include "game/menus/BicycleStats.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/kit/BicycleModel.h"
#include "engine/ui/Image.h"

namespace ts {

void BicycleStats::onFrame() {
    for (const Ref<SceneObject>& m : models) {
        const SceneObject* o = m.get();
        const BicycleModel* model = o && o->activeInHierarchy() ? o->get<BicycleModel>() : nullptr;
        if (!model) continue;
        if (Image* i = speed.get()) i->setFillAmount(model->speedRating());
        if (Image* i = grip.get()) i->setFillAmount(model->gripRating());
        if (Image* i = jump.get()) i->setFillAmount(model->jumpRating());
        // The first match ends the search; when no entry qualifies, the bars keep their last fill.
        return;
    }
}

}  // namespace ts

namespace {
const ts::Registration<ts::BicycleStats> bicycleStatsRegistration{
    "BicycleStats", [](ts::TypeBuilder<ts::BicycleStats>& t) {
        using S = ts::BicycleStats;
        t.field("models", &S::models)
            .field("speed", &S::speed)
            .field("grip", &S::grip)
            .field("jump", &S::jump);
    }};
}  // namespace
