/*
 * Asks the engine for the main menu when its one operation, published to scenes under the name
 * "LoadScene", is called.
 */
#include "game/menus/SceneLoad.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeBuilder.h"
#include "game/menus/SceneNames.h"

namespace ts {

void SceneLoad::LoadScene() {
    engine().loadScene(scenes::kMainMenuIndex);
}

namespace {
const Registration<SceneLoad> sceneLoadRegistration{
    "SceneLoad", [](TypeBuilder<SceneLoad>& t) { t.op("LoadScene", &SceneLoad::LoadScene); }};
}  // namespace

}  // namespace ts
