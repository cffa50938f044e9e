#pragma once
// The challenge-mode selection screen: progress "SavedQuest", picks under "chlevels", into
// "ChallangeMode"; its way back loads "MainMenu Scene".
#include "game/menus/LevelGrid.h"

namespace ts {

class ClManagerChallange : public LevelGrid {
  public:
    ClManagerChallange();
};

}  // namespace ts
