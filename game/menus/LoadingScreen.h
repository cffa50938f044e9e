#pragma once
// The loading screen both level selection screens run while their next scene loads in the
// background: loading panel on, selection panel off, then the raw progress as "57%" each frame,
// and as the fill of the panel's bar (its first image filled from left to right), if it has one.
// A load that cannot start or fails to build writes one log line and puts the selection panel
// back, so the player is never left on a screen that will not go away.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace ts {

class Engine;
class Label;
class SceneObject;
struct LoadOperation;

class LoadingScreen {
  public:
    LoadingScreen() = delete;

    /// The owner's fields the routine drives (copied into the routine; they may be empty).
    struct Panels {
        Ref<SceneObject> loading_panel;
        Ref<SceneObject> seletion_panel;
        Ref<Label> loading_Text;
    };

    /// The routine: start it on the owning screen component. It loads `scene` (name or alias)
    /// asynchronously and ends when the load is done, fails, or its owner is replaced.
    static Routine run(Engine& engine, std::string scene, Panels panels);
    /// "57%": progress times 100 in single precision, truncated toward zero; held within 0..100.
    static std::string progressText(float progress);
    /// The load the most recently started loading screen of this run polls; null before any.
    static std::shared_ptr<LoadOperation> current(Engine& engine);
};

}  // namespace ts
