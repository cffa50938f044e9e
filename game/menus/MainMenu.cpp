/*
 * Drives the main menu: its operations switch panels, load scenes, open pages, and sell and select
 * riders and bicycles. Both kinds of item go through the same templates, which work on a Row of
 * references into the menu's own lists and index. The preferences hold the real state:
 * numberOfCoins is a copy refreshed each frame, and an item's bought flag is stored under its
 * name. onStart must run before browsing or buying, as it works out isUnlocked; onFrame then
 * repaints both rows, so those operations need not.
 */
#include "game/menus/MainMenu.h"

#include <string>
#include <string_view>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/services/App.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/ads/AdsManager_ZL.h"
#include "game/menus/ModelShelf.h"
#include "game/menus/SceneNames.h"
#include "game/menus/WebPages.h"
#include "game/menus/sfx.h"
#include "game/save/CoinMath.h"
#include "game/save/PrefKeys.h"
#include "game/session/SessionSteps.h"

namespace ts {

namespace {

using session::setActive;

void click(Engine& engine) {
    sfx::playClick(engine);
}

// One browsable row of items: the models on display and the blueprints at the same positions.
template <class Blueprint>
struct Row {
    // References, so a Row can be passed by value and a write to `current` still lands in the
    // menu's index. A Row is built for one call and must not outlive the menu.
    std::vector<Ref<SceneObject>>& models;
    // Matched to `models` by position alone, and the two lengths may differ.
    std::vector<Blueprint>& items;
    int& current;
    std::string_view selectedKey;
    std::string_view rowName;

    // Null when `current` is outside `items`, negative included: with 5 items, 4 gives the last
    // one and 5 gives null. Callers must test the result.
    Blueprint* item() const {
        if (current < 0 || static_cast<std::size_t>(current) >= items.size()) return nullptr;
        return &items[static_cast<std::size_t>(current)];
    }
};

// The values follow the order of Row's members, because the struct is filled by position.
Row<CharacterBluePrint> riders(MainMenu& menu) {
    return {menu.characterModels, menu.characters, menu.currentCharacterIndex,
            keys::SelectedCharacters, "MainMenu.characterModels"};
}

Row<VehicleBluePrint> bicycles(MainMenu& menu) {
    return {menu.vehicleModel, menu.vehicles, menu.currentVehicleIndex, keys::SelectedVehicle,
            "MainMenu.vehicleModel"};
}

// A price of 0 (or a nonsensical negative one) is free; otherwise the bought flag decides.
template <class Blueprint>
bool boughtOrFree(const PreferenceStore& prefs, const Blueprint& item) {
    // The price is tested first, so a free item's key is not read. Any stored value other than 0
    // counts as bought, and items with the same name share one flag.
    return item.price <= 0 || prefs.getInt(item.name, 0) != 0;
}

template <class Blueprint>
void setUp(Engine& engine, Row<Blueprint> row) {
    // A missing key selects position 0. The stored index is used as read; one beyond the
    // blueprints makes item() null, and refresh and buy then change no item.
    row.current = engine.prefs().getInt(row.selectedKey, 0);
    ModelShelf::showOnly(engine, row.models, row.current, row.rowName);
}

// The stored selection only ever names an item that was unlocked when it was stored.
template <class Blueprint>
void browse(Engine& engine, Row<Blueprint> row, bool right) {
    // The old model is hidden while `current` still names it; after the step its position would be
    // lost.
    ModelShelf::hide(row.models, row.current);
    // The ring is as long as the models, not the blueprints, so a model without a blueprint can be
    // shown; nothing is stored for it.
    const int count = static_cast<int>(row.models.size());
    row.current =
        right ? ModelShelf::next(row.current, count) : ModelShelf::previous(row.current, count);
    ModelShelf::show(engine, row.models, row.current, row.rowName);
    // Stepping onto an unlocked item selects it at once and clicks. A locked one is only shown, in
    // silence: with 1 stored and item 2 locked, a step right sets `current` to 2 while the key
    // stays 1.
    if (Blueprint* item = row.item(); item && item->isUnlocked) {
        engine.prefs().setInt(row.selectedKey, row.current);
        click(engine);
    }
}

// Repaints one row's badges, buy button and price from the item on show. It runs each frame, so a
// step or a purchase appears without a call from either.
template <class Blueprint>
void refresh(Engine& engine, Row<Blueprint> row, const Ref<SceneObject>& lockedBadge,
             const Ref<SceneObject>& unlockedBadge, const Ref<Button>& buy,
             const Ref<SceneObject>& priceHolder) {
    Blueprint* item = row.item();
    // Without a blueprint the widgets keep what they last showed.
    if (!item) return;
    const bool locked = !item->isUnlocked;
    setActive(lockedBadge, locked);
    setActive(unlockedBadge, !locked);
    if (Button* b = buy.get()) {
        if (!b->object().isDestroyed()) b->object().setActive(locked);
        // Set only while locked, since the button is inactive otherwise. Having exactly the price
        // is enough: 500 coins enable an item at 500.
        if (locked) b->interactable = engine.prefs().getInt(keys::NumberOfCoins, 0) >= item->price;
    }
    if (SceneObject* holder = priceHolder.get())
        if (Label* price = holder->getInChildren<Label>(true))
            price->text = std::to_string(item->price);
}

// Pays only for an item locked at this moment and only from coins stored at this moment: the
// buy button's state is a frame old, so two clicks in one frame or a stale button must not pay.
template <class Blueprint>
void buy(Engine& engine, Row<Blueprint> row, int& numberOfCoins, std::string_view what) {
    Blueprint* item = row.item();
    if (!item) {
        engine.log().info(std::string(what) + ": no item at position " +
                          std::to_string(row.current));
        return;
    }
    PreferenceStore& prefs = engine.prefs();
    // Of two presses in one frame the second stops here, because the first has already set the
    // flag; the price is taken once.
    if (item->isUnlocked) return;
    if (boughtOrFree(prefs, *item)) {
        // Bought under a shared name since the menu started: nothing to pay, but the press
        // selects it all the same, as a purchase does.
        item->isUnlocked = true;
        prefs.setInt(row.selectedKey, row.current);
        return;
    }
    const int coins = prefs.getInt(keys::NumberOfCoins, 0);
    if (coins < item->price) {
        engine.log().info(std::string(what) + ": " + std::to_string(coins) +
                          " coins do not buy \"" + item->name + "\" at " +
                          std::to_string(item->price));
        return;
    }
    // The flag goes under the item's name, where boughtOrFree looks for it at the next start;
    // isUnlocked only serves the running menu.
    prefs.setInt(item->name, 1);
    prefs.setInt(row.selectedKey, row.current);
    item->isUnlocked = true;
    // The price is above 0 here, since free items returned earlier, so negating it cannot
    // overflow. The coins are also known to cover it: 700 coins and a price of 500 pass 700 and
    // -500.
    numberOfCoins = addCoins(coins, -item->price);
    // Must reach the store, because onFrame overwrites numberOfCoins with the stored value.
    prefs.setInt(keys::NumberOfCoins, numberOfCoins);
}

}  // namespace

// ---------------------------------------------------------------- first run and each frame

void MainMenu::onStart() {
    Engine& e = engine();
    PreferenceStore& prefs = e.prefs();
    numberOfCoins = prefs.getInt(keys::NumberOfCoins, 0);
    e.log().info(" coins are" + std::to_string(numberOfCoins));
    // These two are taken once; later steps and purchases update the preference and the row's
    // current index, not these copies.
    selectedvehicle = prefs.getInt(keys::SelectedVehicle, 0);
    selectedcharacter = prefs.getInt(keys::SelectedCharacters, 0);
    // The master volume is left alone: it stays full after a launch until a button is pressed.
    switch (prefs.getInt(keys::Volume, 0)) {
        // 0 means sound on, as Onclick stores it, and is also what a missing key gives.
        case 0:
            e.log().info("..");
            setActive(Button1, true);
            setActive(Button2, false);
            break;
        // 1 means sound off, as Onclickoff stores it.
        case 1:
            e.log().info(".....");
            setActive(Button2, true);
            setActive(Button1, false);
            break;
        // Any other value leaves both buttons as the scene set them.
        default:
            break;
    }
    // Browsing, painting and buying rely on this flag, so it is worked out before the rows are set
    // up. A value configured in the scene is overwritten: an item at 100 coins with no bought flag
    // starts locked even if its field was true.
    for (auto& v : vehicles) v.isUnlocked = boughtOrFree(prefs, v);
    for (auto& c : characters) c.isUnlocked = boughtOrFree(prefs, c);
    setUp(e, bicycles(*this));
    setUp(e, riders(*this));
}

// Takes the balance from the store each frame, so coins written there from elsewhere also show up.
// Both rows are repainted whether or not their panels are open.
void MainMenu::onFrame() {
    PreferenceStore& prefs = engine().prefs();
    numberOfCoins = prefs.getInt(keys::NumberOfCoins, 0);
    // Writing back a value of another kind would replace it by the default just read.
    const auto stored = prefs.typeOf(keys::NumberOfCoins);
    // A key with no type yet is written as well, which puts a first balance of 0 in the store.
    if (!stored || *stored == PreferenceStore::Type::Int)
        prefs.setInt(keys::NumberOfCoins, numberOfCoins);
    showCoins(numberOfCoins);
    engine().log().info(" coons are ");
    UpdateUIForCharacter();
    UpdateUIForVehicle();
    showCoins(numberOfCoins);
    engine().log().info(std::to_string(numberOfCoins));
}

void MainMenu::showCoins(int coins) {
    session::setText(coinsText, std::to_string(coins));
}

// ---------------------------------------------------------------- panels

void MainMenu::LevelSelection() {
    // The views are each set outright, not just the one being left, so the result is the same
    // whichever of them was open. A new view needs a line here and in CharacterSelection,
    // VehicleSelection and BackButton.
    setActive(mainMenuPanel, false);
    setActive(levelSelection, true);
    setActive(selectionCharacter, false);
    setActive(selectionCycle, false);
    setActive(characterObject, false);
    setActive(vehicleObject, false);
    setActive(upperpanel, false);
    click(engine());
}

void MainMenu::Play() {
    LevelSelection();
}

// The panel and characterObject switch as a pair, as selectionCycle and vehicleObject do in
// VehicleSelection. The index is untouched, so the rider last browsed to is still the current one.
void MainMenu::CharacterSelection() {
    setActive(mainMenuPanel, false);
    setActive(levelSelection, false);
    setActive(selectionCharacter, true);
    setActive(selectionCycle, false);
    setActive(characterObject, true);
    setActive(vehicleObject, false);
    click(engine());
}

void MainMenu::VehicleSelection() {
    setActive(mainMenuPanel, false);
    setActive(levelSelection, false);
    setActive(selectionCharacter, false);
    setActive(selectionCycle, true);
    setActive(characterObject, false);
    setActive(vehicleObject, true);
    click(engine());
}

// The top bar stays as it is: only the mode choice hides it, and nothing here shows it again.
void MainMenu::BackButton() {
    // Going back neither stores nor undoes a choice: a locked item left on show stays current,
    // while the stored selection remains the last unlocked one.
    setActive(mainMenuPanel, true);
    setActive(levelSelection, false);
    setActive(selectionCharacter, false);
    setActive(selectionCycle, false);
    setActive(characterObject, false);
    setActive(vehicleObject, false);
    click(engine());
    // Closing this too lets the same operation serve as the way back from Setting.
    setActive(setting, false);
}

// Of the three mode panels exactly one is left on, here and in the next two methods;
// levelSelection is not touched by them.
void MainMenu::LevelModeButton() {
    setActive(levelModePanel, true);
    setActive(challangeModePanel, false);
    setActive(adventureModePanel, false);
    click(engine());
}

void MainMenu::ChallangeModeButton() {
    setActive(levelModePanel, false);
    setActive(challangeModePanel, true);
    setActive(adventureModePanel, false);
    click(engine());
}

void MainMenu::AdventureModeButton() {
    setActive(levelModePanel, false);
    setActive(challangeModePanel, false);
    setActive(adventureModePanel, true);
    click(engine());
}

// Closes only the level mode panel and shows the mode choice again; levelslcn does the same for
// the challenge panel, so a button must use the one that matches its panel.
void MainMenu::lvlslcnbtn() {
    setActive(levelModePanel, false);
    setActive(levelSelection, true);
    click(engine());
}

void MainMenu::levelslcn() {
    setActive(challangeModePanel, false);
    setActive(levelSelection, true);
    click(engine());
}

void MainMenu::levelselectionbackbtn() {
    levelslcn();
}

void MainMenu::Setting() {
    setActive(setting, true);
    setActive(mainMenuPanel, false);
    click(engine());
}

// The panel opened here is closed by okbuton or okbutn2, once a pack has been confirmed.
void MainMenu::plusreward() {
    setActive(plusbutton, true);
    setActive(mainMenuPanel, false);
    click(engine());
}

void MainMenu::Rewards() {
    setActive(RewardsPanel, true);
    setActive(mainMenuPanel, false);
    click(engine());
}

// The pack adds to the stored balance, not to numberOfCoins; the next frame reads it back.
void MainMenu::addPack(int coins, const Ref<SceneObject>& confirmation) {
    PreferenceStore& prefs = engine().prefs();
    prefs.setInt(keys::NumberOfCoins, addCoins(prefs.getInt(keys::NumberOfCoins, 0), coins));
    // Read back from the store, so the label shows the balance actually held there without waiting
    // for the next frame.
    showCoins(prefs.getInt(keys::NumberOfCoins, 0));
    setActive(confirmation, true);
    setActive(mainMenuPanel, false);
    click(engine());
}

void MainMenu::coinpack1() {
    addPack(kCoinPack1, congratulationsPanel1);
}

void MainMenu::coinpack2() {
    addPack(kCoinPack2, congratulationsPanel2);
}

// Closes the first pack's confirmation and the panel the pack was chosen from, so one press leads
// back to the main panel. okbutn2 differs only in the confirmation it closes.
void MainMenu::okbuton() {
    setActive(congratulationsPanel1, false);
    setActive(plusbutton, false);
    setActive(mainMenuPanel, true);
}

void MainMenu::okbutn2() {
    setActive(congratulationsPanel2, false);
    setActive(plusbutton, false);
    setActive(mainMenuPanel, true);
}

// Opens the exit panel; the similarly named ExitPanel closes it, so the two are easily mixed up
// when binding a button.
void MainMenu::ExiiitPanel() {
    setActive(exitpanel, true);
}

void MainMenu::ExitPanel() {
    setActive(exitpanel, false);
}

// Differs from BackButton in closing the exit panel, making no click, and leaving levelSelection
// and setting as they are.
void MainMenu::Menu() {
    setActive(mainMenuPanel, true);
    setActive(vehicleObject, false);
    setActive(selectionCycle, false);
    setActive(exitpanel, false);
    setActive(characterObject, false);
    setActive(selectionCharacter, false);
}

// ---------------------------------------------------------------- sound, scenes, pages, ads

void MainMenu::Onclick() {
    // The stored number is the reverse of the volume: full volume is kept as 0, so a player with
    // no stored choice counts as having sound on.
    setActive(Button1, true);
    setActive(Button2, false);
    ts::Audio::of(engine()).setListenerVolume(1);
    engine().prefs().setInt(keys::Volume, 0);
}

void MainMenu::Onclickoff() {
    setActive(Button1, false);
    setActive(Button2, true);
    ts::Audio::of(engine()).setListenerVolume(0);
    // Silence is stored as 1, the value for which onStart shows Button2.
    engine().prefs().setInt(keys::Volume, 1);
}

// This and the next two methods ask the engine for the scene directly, without the loading screen
// that the level selection screens run.
void MainMenu::LoadLevel() {
    engine().loadScene(scenes::kLevelMode);
}

void MainMenu::chalMode() {
    engine().loadScene(scenes::kChallangeMode);
}

void MainMenu::advmode() {
    engine().loadScene(scenes::kAdventureMode);
}

void MainMenu::ExitApplication() {
    engine().app().quit();
    click(engine());
}

void MainMenu::RateUs() {
    const WebPages& pages = WebPages::of(engine());
    // With no prefix configured an empty address is passed on, because the store identifier alone
    // would not be a page.
    WebPages::open(engine(), "MainMenu.RateUs",
                   pages.storePrefix.empty()
                       ? std::string()
                       : pages.storePrefix + engine().app().storeIdentifier());
    click(engine());
}

void MainMenu::More() {
    WebPages::open(engine(), "MainMenu.More", WebPages::of(engine()).publisher);
}

void MainMenu::PrivacyPolicy() {
    WebPages::open(engine(), "MainMenu.PrivacyPolicy", WebPages::of(engine()).privacy);
    click(engine());
}

void MainMenu::FaceBook() {
    WebPages::open(engine(), "MainMenu.FaceBook", WebPages::of(engine()).socialOne);
}

void MainMenu::Twitter() {
    WebPages::open(engine(), "MainMenu.Twitter", WebPages::of(engine()).socialTwo);
}

void MainMenu::_ShowAds() {
    AdsManager_ZL::requestInterstitial(engine(), Adspref::Selection, false);
}

// ---------------------------------------------------------------- riders and bicycles

void MainMenu::UpdateUIForCharacter() {
    // The badge for the locked state comes before the one for the unlocked state. Both have the
    // same type, so swapping them would compile and show the opposite.
    refresh(engine(), riders(*this), eqimgchr, eqpdimgchr, buyButton, text2);
}

void MainMenu::UpdateUIForVehicle() {
    // Bicycles use text1 for the price and riders text2, the reverse of the order in which the two
    // rows are refreshed.
    refresh(engine(), bicycles(*this), equipImagevehicle, equipedImgvehicle, buyButtonForVehicle,
            text1);
}

// The last argument gives the direction, true for the next item and false for the previous one, in
// this and the following three methods.
void MainMenu::ToggleRightForCharacter() {
    browse(engine(), riders(*this), true);
}

void MainMenu::ToggleLeftForCharacter() {
    browse(engine(), riders(*this), false);
}

void MainMenu::ToggleRightForVehicle() {
    browse(engine(), bicycles(*this), true);
}

void MainMenu::ToggleLeftForVehicle() {
    browse(engine(), bicycles(*this), false);
}

void MainMenu::UnlockCharacter() {
    // numberOfCoins is passed by reference, so a purchase lowers the menu's copy at once. The text
    // only labels log lines.
    buy(engine(), riders(*this), numberOfCoins, "MainMenu.UnlockCharacter");
}

void MainMenu::UnlockVehicle() {
    buy(engine(), bicycles(*this), numberOfCoins, "MainMenu.UnlockVehicle");
}

void MainMenu::selctive() {
    // The pictures have no blueprints, prices or locks, so they bypass Row, and each step is
    // stored immediately, without a click.
    ModelShelf::hide(images, currentimage);
    currentimage = ModelShelf::next(currentimage, static_cast<int>(images.size()));
    ModelShelf::show(engine(), images, currentimage, "MainMenu.images");
    engine().prefs().setInt(keys::Powerimage, currentimage);
}

// Walks the same row the other way and stores under the same key, so the preference follows the
// picture on show in both directions.
void MainMenu::leftselctive() {
    ModelShelf::hide(images, currentimage);
    currentimage = ModelShelf::previous(currentimage, static_cast<int>(images.size()));
    ModelShelf::show(engine(), images, currentimage, "MainMenu.images");
    engine().prefs().setInt(keys::Powerimage, currentimage);
}

namespace {
// Constructed during static initialisation and not referred to by name anywhere, so this object
// has to be linked into the program for the type to be registered.
const Registration<MainMenu> mainMenuRegistration{
    "MainMenu", [](TypeBuilder<MainMenu>& t) {
        using M = MainMenu;
        // The strings repeat the members' spelling, odd ones included. Renaming a member does not
        // change its string, and changing the string cuts off whatever refers to the field by that
        // name.
        t.field("mainMenuPanel", &M::mainMenuPanel)
            .field("levelSelection", &M::levelSelection)
            .field("selectionCharacter", &M::selectionCharacter)
            .field("selectionCycle", &M::selectionCycle)
            .field("characterObject", &M::characterObject)
            .field("vehicleObject", &M::vehicleObject)
            .field("numberOfCoins", &M::numberOfCoins)
            .field("coinsText", &M::coinsText)
            .field("upperpanel", &M::upperpanel)
            .field("setting", &M::setting)
            .field("Button1", &M::Button1)
            .field("Button2", &M::Button2)
            .field("plusbutton", &M::plusbutton)
            .field("RewardsPanel", &M::RewardsPanel)
            .field("congratulationsPanel1", &M::congratulationsPanel1)
            .field("congratulationsPanel2", &M::congratulationsPanel2)
            .field("levelModePanel", &M::levelModePanel)
            .field("challangeModePanel", &M::challangeModePanel)
            .field("adventureModePanel", &M::adventureModePanel)
            .field("exitpanel", &M::exitpanel)
            .field("backButton", &M::backButton)
            .field("playbutton", &M::playbutton)
            .field("loading", &M::loading)
            .field("loading_Text", &M::loading_Text)
            .field("loading_panel", &M::loading_panel)
            .field("seletion_panel", &M::seletion_panel)
            .field("Privacy", &M::Privacy)
            .field("togglemusictxt", &M::togglemusictxt)
            .field("text1", &M::text1)
            .field("text2", &M::text2)
            .field("equipImagevehicle", &M::equipImagevehicle)
            .field("equipedImgvehicle", &M::equipedImgvehicle)
            .field("eqimgchr", &M::eqimgchr)
            .field("eqpdimgchr", &M::eqpdimgchr)
            .field("characterModels", &M::characterModels)
            .field("currentCharacterIndex", &M::currentCharacterIndex)
            .field("selectedcharacter", &M::selectedcharacter)
            .field("characters", &M::characters)
            .field("buyButton", &M::buyButton)
            .field("vehicleModel", &M::vehicleModel)
            .field("images", &M::images)
            .field("currentVehicleIndex", &M::currentVehicleIndex)
            .field("currentimage", &M::currentimage)
            .field("selectedvehicle", &M::selectedvehicle)
            .field("vehicles", &M::vehicles)
            .field("buyButtonForVehicle", &M::buyButtonForVehicle);
        // addPack and showCoins are not listed, being helpers reached through coinpack1, coinpack2
        // and onFrame.
        t.op("LevelSelection", &M::LevelSelection)
            .op("Play", &M::Play)
            .op("CharacterSelection", &M::CharacterSelection)
            .op("VehicleSelection", &M::VehicleSelection)
            .op("BackButton", &M::BackButton)
            .op("LevelModeButton", &M::LevelModeButton)
            .op("ChallangeModeButton", &M::ChallangeModeButton)
            .op("AdventureModeButton", &M::AdventureModeButton)
            .op("lvlslcnbtn", &M::lvlslcnbtn)
            .op("levelslcn", &M::levelslcn)
            .op("levelselectionbackbtn", &M::levelselectionbackbtn)
            .op("Setting", &M::Setting)
            .op("plusreward", &M::plusreward)
            .op("Rewards", &M::Rewards)
            .op("coinpack1", &M::coinpack1)
            .op("coinpack2", &M::coinpack2)
            .op("okbuton", &M::okbuton)
            .op("okbutn2", &M::okbutn2)
            .op("ExiiitPanel", &M::ExiiitPanel)
            .op("ExitPanel", &M::ExitPanel)
            .op("Menu", &M::Menu)
            .op("Onclick", &M::Onclick)
            .op("Onclickoff", &M::Onclickoff)
            .op("LoadLevel", &M::LoadLevel)
            .op("chalMode", &M::chalMode)
            .op("advmode", &M::advmode)
            .op("ExitApplication", &M::ExitApplication)
            .op("RateUs", &M::RateUs)
            .op("More", &M::More)
            .op("PrivacyPolicy", &M::PrivacyPolicy)
            .op("FaceBook", &M::FaceBook)
            .op("Twitter", &M::Twitter)
            .op("_ShowAds", &M::_ShowAds)
            .op("UpdateUIForCharacter", &M::UpdateUIForCharacter)
            .op("UpdateUIForVehicle", &M::UpdateUIForVehicle)
            .op("ToggleRightForCharacter", &M::ToggleRightForCharacter)
            .op("ToggleLeftForCharacter", &M::ToggleLeftForCharacter)
            .op("ToggleRightForVehicle", &M::ToggleRightForVehicle)
            .op("ToggleLeftForVehicle", &M::ToggleLeftForVehicle)
            .op("UnlockCharacter", &M::UnlockCharacter)
            .op("UnlockVehicle", &M::UnlockVehicle)
            .op("selctive", &M::selctive)
            .op("leftselctive", &M::leftselctive);
    }};
}  // namespace

}  // namespace ts
