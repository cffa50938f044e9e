#pragma once
// Switches the game's log output on or off for a build, once, when it first runs.
#include "engine/core/Component.h"

namespace ts {

class DisableLogs : public Component {
  public:
    /// Whether log lines are written; a later change waits for the next DisableLogs to start.
    bool ShowLogs = true;

  protected:
    void onStart() override;
};

}  // namespace ts
