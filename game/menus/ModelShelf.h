#pragma once
// A row of models of which one is shown at a time (riders, bicycles, power images): the stepping
// with wrap-around and the switching shared by the menu and the selectors. A position outside
// the row shows nothing and writes one log line naming the row, instead of reaching past it.
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"

namespace ts {

class Engine;
class SceneObject;

class ModelShelf {
  public:
    ModelShelf() = delete;

    using Row = std::vector<Ref<SceneObject>>;

    /// `index` + 1, back to 0 at `count`; 0 for an empty row.
    static int next(int index, int count);
    /// `index` − 1, from 0 (or below) to `count` − 1; 0 for an empty row.
    static int previous(int index, int count);
    /// Every model inactive.
    static void hideAll(const Row& row);
    /// The model at `index` active, when there is one; `row` names the field for the log line.
    static void show(Engine& engine, const Row& row, int index, std::string_view rowName);
    /// The model at `index` inactive, when there is one.
    static void hide(const Row& row, int index);
    /// hideAll, then show.
    static void showOnly(Engine& engine, const Row& row, int index, std::string_view rowName);
};

}  // namespace ts
