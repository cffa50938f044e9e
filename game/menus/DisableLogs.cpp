/*
 * Passes one configured flag to the engine's shared log at start, so the last component to start
 * decides.
 */
#include "game/menus/DisableLogs.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeBuilder.h"

namespace ts {

void DisableLogs::onStart() {
    engine().log().setEnabled(ShowLogs);
}

namespace {
const Registration<DisableLogs> disableLogsRegistration{
    "DisableLogs",
    [](TypeBuilder<DisableLogs>& t) { t.field("ShowLogs", &DisableLogs::ShowLogs); }};
}  // namespace

}  // namespace ts
