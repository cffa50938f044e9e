/*
 * Registers the marker component rig by name, without fields or operations.
 */
#include "game/session/rig.h"

#include "engine/core/TypeBuilder.h"

namespace {
const ts::Registration<ts::rig> rigRegistration{"rig"};
}  // namespace
