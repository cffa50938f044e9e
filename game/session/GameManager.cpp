/*
 * Registers GameManager under its own name, without fields or operations.
 */
#include "game/session/GameManager.h"

#include "engine/core/TypeBuilder.h"

namespace {
const ts::Registration<ts::GameManager> gameManagerRegistration{"GameManager"};
}  // namespace
