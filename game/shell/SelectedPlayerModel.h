#pragma once
// Shows, among the rider models of the shell's riding bicycle, the player chosen in the shell's
// selection store ("currentSelectedPlayer"), so the rider picked in the shell's menu is the one
// who rides. Never chosen: the first. A stored choice that names no model is said once in the log
// and the first rides.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace ts {

class SceneObject;

class SelectedPlayerModel : public Component {
  public:
    /// One rider model per item of the selection store, in the store's order.
    std::vector<Ref<SceneObject>> players;
    /// The position shown, once started.
    int shownPlayer = 0;

  protected:
    void onStart() override;
};

}  // namespace ts
