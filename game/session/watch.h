#pragma once
// A stopwatch on the adventure track that vanishes when the bicycle (tag "cycle") touches it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace ts {

class SceneObject;

class watch : public Component {
  public:
    // Configured fields, in declaration order.
    /// Not read by the watch itself.
    Ref<SceneObject> stopwatch;

  protected:
    void onTouch(const Contact& contact) override;
};

}  // namespace ts
