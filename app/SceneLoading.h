#pragma once
// Loading a scene at once from the command line or a script, with a clear error when it fails.
#include <string>
#include <string_view>

namespace ts {

class Engine;
class SceneCatalogue;

/// Loads the scene named (name or alias) or numbered (all digits: build index) at once, outside
/// a frame; throws SceneLoadError when there is no such scene or it cannot be built, in which
/// case the running scene stays.
void loadSceneAtOnce(Engine& engine, std::string_view nameOrIndex);
/// "Splash (0), MainMenu Scene (1, alias MainMenu), ..." for messages.
std::string describeCatalogue(const SceneCatalogue& catalogue);

}  // namespace ts
