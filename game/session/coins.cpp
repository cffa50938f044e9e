/*
 * Logs one fixed line from onStart and registers the component without any fields.
 */
#include "game/session/coins.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeBuilder.h"

namespace ts {

void coins::onStart() {
    engine().log().info(kStartLine);
}

}  // namespace ts

namespace {
const ts::Registration<ts::coins> coinsRegistration{"coins"};
}  // namespace
