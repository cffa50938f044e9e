/*
 * Registers the component type challangemode by name, without fields or operations.
 */
#include "game/session/challangemode.h"

#include "engine/core/TypeBuilder.h"

namespace {
const ts::Registration<ts::challangemode> challangemodeRegistration{"challangemode"};
}  // namespace
