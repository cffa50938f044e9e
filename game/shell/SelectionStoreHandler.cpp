/*
 * Browses the store's items one at a time and lets the player buy or choose the one shown.
 * currentSelected ties everything together: it picks the visible object, the arrows, the price and
 * the preference key that records ownership. Each arrow press moves it and then refreshes arrows
 * and buttons through delayedLeftRightState and checkUnlockedState. Buying charges the ledger and
 * records the unlock, while choosing stores the player and passes control to the menu manager's
 * level selection.
 */
#include "game/shell/SelectionStoreHandler.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Label.h"
#include "game/save/PrefKeys.h"
#include "game/shell/MainMenu_Manager.h"
#include "game/shell/ShellSupport.h"
#include "game/shell/StoreScriptHandler.h"

namespace ts {

void SelectionStoreHandler::onStart() {
    PreferenceStore& prefs = engine().prefs();
    // Item 0 is owned from the start, so there is always a player to choose. This must precede the
    // refresh below, which would otherwise offer item 0 for sale on a first run.
    if (prefs.getInt(keys::UnlockedPlayer(0), 0) == 0) prefs.setInt(keys::UnlockedPlayer(0), 1);
    delayedLeftRightState();
}

void SelectionStoreHandler::delayedLeftRightState() {
    // The size is cast before the subtraction, so an empty list gives -1 instead of wrapping
    // round. With three items last is 2: item 0 shows only the right arrow, item 1 shows both. A
    // single item hides both.
    const int last = static_cast<int>(objectSelected.size()) - 1;
    if (currentSelected < last) {
        shell::setActive(leftButton, true);
        shell::setActive(rightButton, true);
    }
    if (currentSelected == 0) shell::setActive(leftButton, false);
    // On the last item the left arrow keeps whatever state it had.
    if (currentSelected == last) shell::setActive(rightButton, false);
    checkUnlockedState();
}

// Only a stored 1 counts as owned; a missing key reads as 0 and shows the price and the buy
// button. The price text is refreshed just for locked items, as it is hidden otherwise.
void SelectionStoreHandler::checkUnlockedState() {
    const bool unlocked = engine().prefs().getInt(keys::UnlockedPlayer(currentSelected), 0) == 1;
    shell::setActive(costOfPlayer, !unlocked);
    shell::setActive(buyPlayer, !unlocked);
    shell::setActive(selectPlayer, unlocked);
    if (unlocked) return;
    if (StoreScriptHandler* ledger = StoreScriptHandler::live(engine()); ledger && costOfPlayerText)
        costOfPlayerText->text = std::to_string(ledger->returnCostOfProduct(currentSelected));
}

void SelectionStoreHandler::showItem(bool on) {
    if (currentSelected >= 0 && static_cast<std::size_t>(currentSelected) < objectSelected.size())
        shell::setActive(objectSelected[static_cast<std::size_t>(currentSelected)], on);
}

// The old item must be hidden before the index moves and the new one shown after, because showItem
// works on the current index. The index is not clamped here; hiding the arrows at the ends is what
// keeps it in range.
void SelectionStoreHandler::leftRightState(bool forward) {
    showItem(false);
    currentSelected += forward ? 1 : -1;
    delayedLeftRightState();
    showItem(true);
}

void SelectionStoreHandler::buyProduct() {
    StoreScriptHandler* ledger = StoreScriptHandler::live(engine());
    if (!ledger) {
        engine().log().info("SelectionStoreHandler: no coin ledger, nothing bought");
        return;
    }
    // A refusal opens the panel and returns before the balance or the unlock record is touched.
    if (!ledger->buyCurrentProduct(currentSelected)) {
        shell::setActive(notEnoughCoins, true);
        return;
    }
    // Keeps the new balance in temp, then writes it to the ledger as the full amount, not as a
    // difference.
    temp = shell::spendCoins(ledger->getTotalEarnedCoins(),
                             ledger->returnCostOfProduct(currentSelected));
    ledger->setTotalEarnedCoins(temp);
    shell::setActive(costOfPlayer, false);
    shell::setActive(buyPlayer, false);
    shell::setActive(selectPlayer, true);
    engine().prefs().setInt(keys::UnlockedPlayer(currentSelected), 1);
    // The menu's labels hold copies of the balance, so they are refreshed once the ledger has the
    // new one.
    if (MainMenu_Manager* menu = MainMenu_Manager::live(engine())) menu->updateCoins();
}

void SelectionStoreHandler::selectedPlayer() {
    // SelectedPlayerModel reads this key when it starts, so the value must be an index into its
    // list of models, in the same order as the items here.
    engine().prefs().setInt(keys::currentSelectedPlayer, currentSelected);
    if (MainMenu_Manager* menu = MainMenu_Manager::live(engine()))
        menu->showLevelSelection();
    else
        engine().log().info("SelectionStoreHandler: no menu manager to open level selection");
}

}  // namespace ts

namespace {
const ts::Registration<ts::SelectionStoreHandler> selectionStoreHandlerRegistration{
    "SelectionStoreHandler", [](ts::TypeBuilder<ts::SelectionStoreHandler>& t) {
        using S = ts::SelectionStoreHandler;
        // currentSelected is registered too, so a configured value can open the store on an item
        // other than the first.
        t.field("objectSelected", &S::objectSelected)
            .field("currentSelected", &S::currentSelected)
            .field("leftButton", &S::leftButton)
            .field("rightButton", &S::rightButton)
            .field("selectPlayer", &S::selectPlayer)
            .field("buyPlayer", &S::buyPlayer)
            .field("costOfPlayer", &S::costOfPlayer)
            .field("notEnoughCoins", &S::notEnoughCoins)
            .field("costOfPlayerText", &S::costOfPlayerText)
            .field("temp", &S::temp)
            .op("leftRightState", &S::leftRightState)
            .op("buyProduct", &S::buyProduct)
            .op("selectedPlayer", &S::selectedPlayer);
    }};
}  // namespace
