/*
 * Reads the stored choice once at start and switches each configured model on or off to match, so
 * a choice made later does not change the rider already shown.
 */
#include "game/shell/SelectedPlayerModel.h"

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/TypeBuilder.h"
#include "game/save/PrefKeys.h"
#include "game/shell/ShellSupport.h"

namespace ts {

void SelectedPlayerModel::onStart() {
    const int chosen = engine().prefs().getInt(keys::currentSelectedPlayer, 0);
    shownPlayer = chosen;
    // With three models, both 3 and -1 fall back to 0, and the stored preference is left
    // unchanged. An empty list also logs, and the loop below then does nothing.
    if (chosen < 0 || static_cast<std::size_t>(chosen) >= players.size()) {
        engine().log().info(fmt::format(
            "SelectedPlayerModel: no rider model for player {} ({} configured); player 0 rides",
            chosen, players.size()));
        shownPlayer = 0;
    }
    for (std::size_t i = 0; i < players.size(); ++i)
        shell::setActive(players[i], static_cast<int>(i) == shownPlayer);
}

}  // namespace ts

namespace {
const ts::Registration<ts::SelectedPlayerModel> selectedPlayerModelRegistration{
    "SelectedPlayerModel", [](ts::TypeBuilder<ts::SelectedPlayerModel>& t) {
        t.field("players", &ts::SelectedPlayerModel::players)
            .field("shownPlayer", &ts::SelectedPlayerModel::shownPlayer);
    }};
}  // namespace
