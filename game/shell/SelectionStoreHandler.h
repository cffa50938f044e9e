#pragma once
// The shell's selection store: one item on show at a time, arrows to step through the items,
// buying a locked item with shell coins and choosing an unlocked one.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace ts {

class Label;
class SceneObject;

class SelectionStoreHandler : public Component {
  public:
    /// Arrow buttons: true steps to the next item, false to the previous one (no wrap-around).
    void leftRightState(bool temp);
    /// Buy button: buys the item on show if the balance covers its price, else shows the notice.
    void buyProduct();
    /// Select button: remembers the item on show and opens level selection.
    void selectedPlayer();

    // Configured fields, in declaration order.
    std::vector<Ref<SceneObject>> objectSelected;
    /// The item on show; its configured value is the item shown first.
    int currentSelected = 0;
    Ref<SceneObject> leftButton;
    Ref<SceneObject> rightButton;
    Ref<SceneObject> selectPlayer;
    Ref<SceneObject> buyPlayer;
    Ref<SceneObject> costOfPlayer;
    Ref<SceneObject> notEnoughCoins;
    Ref<Label> costOfPlayerText;
    /// The balance left after the last purchase.
    int temp = 0;

  protected:
    void onStart() override;

  private:
    void delayedLeftRightState();
    void checkUnlockedState();
    void showItem(bool on);
};

}  // namespace ts
