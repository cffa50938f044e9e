/*
 * Registers the component type advmode by name, without fields or operations.
 */
#include "game/session/advmode.h"

#include "engine/core/TypeBuilder.h"

namespace {
const ts::Registration<ts::advmode> advmodeRegistration{"advmode"};
}  // namespace
