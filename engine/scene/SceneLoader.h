#pragma once
// Turns a scene file into detached scene objects, checking everything before any object is used.
// The format is described in docs/scene-files.md.
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace ts {

class AssetCatalogue;
class Engine;
class SceneObject;

class SceneLoader {
  public:
    /// Reads and builds a scene file; throws SceneLoadError listing every problem found.
    static std::vector<std::unique_ptr<SceneObject>> buildFile(Engine& engine,
                                                               const std::filesystem::path& file,
                                                               const AssetCatalogue& assets);
    /// Builds a parsed scene document; `label` names it in error messages.
    static std::vector<std::unique_ptr<SceneObject>> build(Engine& engine,
                                                           const nlohmann::json& doc,
                                                           const std::string& label,
                                                           const AssetCatalogue& assets);
    /// Parses JSON text, reporting syntax errors as "label:line:column: ...".
    static nlohmann::json parse(const std::string& text, const std::string& label);
};

}  // namespace ts
