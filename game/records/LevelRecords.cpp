/*
 * On start, looks up the last seen record for each button of the grid and hangs up to two new
 * objects under it, a time and a medal. Records are read this once, so a later change does not
 * show until the component starts again.
 */
#include "game/records/LevelRecords.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "game/records/Records.h"
#include "game/records/RideRecorder.h"
#include "game/records/RideSummary.h"

namespace ts {
namespace {

// Just below the button, where nothing of the list stands.
void placeBelow(SceneObject& o, float x, Vec2 size) {
    // The top middle of the object hangs from the bottom middle of the button: with a gap of 5, a
    // time 25 high covers 5 to 30 pixels below it.
    Layout& l = o.add<Layout>();
    l.anchor = {0.5f, 0};
    l.pivot = {0.5f, 1};
    l.pos = {x, -LevelRecords::kGapBelow};
    l.size = size;
}

}  // namespace

void LevelRecords::onStart() {
    SceneObject* grid = container.get();
    if (!grid) return;
    Engine& e = engine();
    Records& records = e.state<Records>();
    // New objects go under the button, not the grid, so the child count and the index used as the
    // level stay steady.
    for (std::size_t i = 0; i < grid->childCount(); ++i) {
        SceneObject& button = grid->child(i);
        const RideRecord* r = records.lastSeen(e, mode, static_cast<int>(i));
        if (!r) continue;
        SceneObject& best = e.createObject("BestTime", &button);
        placeBelow(best, kTimeOffset, kTimeSize);
        Label& label = best.add<Label>();
        label.text = RideRecorder::timeText(r->bestSteps);
        label.color = {1, 1, 1, 1};
        label.fontSize = 20;
        const std::string sprite = RideSummary::medalSprite(static_cast<Medal>(r->medal));
        // Without a medal sprite the time still stands alone.
        if (sprite.empty()) continue;
        SceneObject& medal = e.createObject("Medal", &button);
        placeBelow(medal, kMedalOffset, kMedalSize);
        medal.add<Image>().sprite.name = sprite;
    }
}

}  // namespace ts

namespace {
const ts::Registration<ts::LevelRecords> levelRecordsRegistration{
    "LevelRecords", [](ts::TypeBuilder<ts::LevelRecords>& t) {
        t.field("mode", &ts::LevelRecords::mode).field("container", &ts::LevelRecords::container);
    }};
}  // namespace
