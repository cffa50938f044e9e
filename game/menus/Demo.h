#pragma once
// The no-network panel: shown whenever the device reaches no network, checked every frame.
// Each copy keeps its own object across scene loads and drives its own panel.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace ts {

class Engine;
class SceneObject;

class Demo : public Component {
  public:
    /// The most recently started copy of this engine run.
    static Ref<Demo>& instance(Engine& engine);

    /// `internetPanel` active exactly while the platform reports no network at all.
    void CheckInternetConn();

    /// Should live as long as this component (under the same kept root).
    Ref<SceneObject> internetPanel;

  protected:
    void onStart() override;
    void onFrame() override;
};

}  // namespace ts
