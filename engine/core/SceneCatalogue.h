#pragma once
// The scenes a run can load: name, build index, aliases, and the builder that makes the scene.
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace ts {

class Engine;
class SceneObject;

/// A scene that cannot be built; the message names the file, the place and what was expected.
class SceneLoadError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

/// Makes the detached root objects of a scene; throws SceneLoadError.
using SceneBuilder = std::function<std::vector<std::unique_ptr<SceneObject>>(Engine&)>;

class SceneCatalogue {
  public:
    struct Entry {
        std::string name;
        int buildIndex = -1;
        std::vector<std::string> aliases;
        SceneBuilder build;
    };

    /// Adds a scene; a name, alias or index already taken is refused with std::invalid_argument.
    void add(Entry entry);
    /// The scene of that name or alias, or null.
    const Entry* find(std::string_view nameOrAlias) const;
    /// The scene at that build index, or null.
    const Entry* find(int buildIndex) const;
    const std::vector<Entry>& entries() const { return entries_; }
    void clear() { entries_.clear(); }

  private:
    std::vector<Entry> entries_;
};

/// Progress of an asynchronous scene load, shared between the engine and whoever polls it.
struct LoadOperation {
    /// 0 at the request, 0.9 once the scene is built, 1 when it has taken over.
    float progress = 0;
    /// True once the new scene is the active one.
    bool isDone = false;
    /// True when the scene could not be built (the old scene stays).
    bool failed = false;
    std::string error;
};

}  // namespace ts
