#pragma once
// Level-mode progress: advances "modelevels" for the level-mode controller's next-level button and
// raises "SavedLevel"; accepts current levels up to 6.
#include "game/save/LevelProgress.h"

namespace ts {

class CLProgress : public LevelProgress {
  public:
    /// Highest current level updateLevel accepts.
    static constexpr int kBound = 6;
    CLProgress();
};

}  // namespace ts
