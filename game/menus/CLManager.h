#pragma once
// The level-mode selection screen: progress "SavedLevel", picks under "modelevels", into
// "LevelMode"; its way back asks for "MainMenu", an alias of the main menu.
#include "game/menus/LevelGrid.h"

namespace ts {

class CLManager : public LevelGrid {
  public:
    CLManager();
};

}  // namespace ts
