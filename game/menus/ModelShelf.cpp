/*
 * Steps a position round a row of models and switches those models on and off. The stepping is
 * plain arithmetic and touches no model, so switching the old model off and the new one on is left
 * to the caller.
 */
#include "game/menus/ModelShelf.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/session/SessionSteps.h"

namespace ts {

int ModelShelf::next(int index, int count) {
    // A position outside the row also restarts at 0: with 3 models, 2, 7 and -1 all give 0.
    if (count <= 0 || index < 0 || index >= count - 1) return 0;
    return index + 1;
}

int ModelShelf::previous(int index, int count) {
    if (count <= 0) return 0;
    // With 3 models, 0, -4 and 7 give 2 here; 3 passes this test and reaches 2 by the subtraction
    // below.
    if (index <= 0 || index > count) return count - 1;
    return index - 1;
}

void ModelShelf::hideAll(const Row& row) {
    for (const auto& model : row) session::setActive(model, false);
}

void ModelShelf::show(Engine& engine, const Row& row, int index, std::string_view rowName) {
    if (index < 0 || static_cast<std::size_t>(index) >= row.size()) {
        engine.log().info(std::string(rowName) + ": no model at position " + std::to_string(index) +
                          " (" + std::to_string(row.size()) + " configured); none is shown");
        return;
    }
    session::setActive(row[static_cast<std::size_t>(index)], true);
}

void ModelShelf::hide(const Row& row, int index) {
    // The sign is tested before the cast, which would turn -1 into a huge unsigned position.
    if (index >= 0) session::setActiveAt(row, static_cast<std::size_t>(index), false);
}

void ModelShelf::showOnly(Engine& engine, const Row& row, int index, std::string_view rowName) {
    hideAll(row);
    show(engine, row, index, rowName);
}

}  // namespace ts
