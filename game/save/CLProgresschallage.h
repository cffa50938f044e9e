#pragma once
// Challenge progress: advances "chlevels" for the challenge controller's next-level button and
// raises "SavedQuest"; accepts current levels up to 8.
#include "game/save/LevelProgress.h"

namespace ts {

class CLProgresschallage : public LevelProgress {
  public:
    /// Highest current level updateLevel accepts.
    static constexpr int kBound = 8;
    CLProgresschallage();
};

}  // namespace ts
