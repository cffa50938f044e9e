#pragma once
// Controller of "MainMenu Scene": switches the menu's panels, starts the riding modes, keeps
// the coin count on screen, holds the sound setting, grants the coin packs, opens the outside
// web pages, and carries the rider and bicycle browsing and buying and the power images.
// Every operation but the first-run and per-frame work is bound to a button.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/menus/CharacterBluePrint.h"
#include "game/menus/VehicleBluePrint.h"

namespace ts {

class Button;
class Label;
class SceneObject;

class MainMenu : public Component {
  public:
    /// Coins granted by the two coin packs.
    static constexpr int kCoinPack1 = 5000;
    static constexpr int kCoinPack2 = 12000;

    // Panels. "Click" means one click sound; each operation clicks only where noted.
    /// Mode choice on; front panel, both selections, both displays and the top bar off; click.
    void LevelSelection();
    /// The same as LevelSelection.
    void Play();
    /// Rider selection and display on, the rest of the front off; click.
    void CharacterSelection();
    /// Bicycle selection and display on, the rest of the front off; click.
    void VehicleSelection();
    /// Front panel on, selections, displays and mode choice off, click, then settings off.
    void BackButton();
    /// Level-mode panel on, the other two mode panels off; click.
    void LevelModeButton();
    /// Challenge panel on, the other two mode panels off; click.
    void ChallangeModeButton();
    /// Adventure panel on, the other two mode panels off; click.
    void AdventureModeButton();
    /// Level-mode panel off, mode choice on; click.
    void lvlslcnbtn();
    /// Challenge panel off, mode choice on; click.
    void levelslcn();
    /// The same as levelslcn.
    void levelselectionbackbtn();
    /// Settings on, front panel off; click.
    void Setting();
    /// Coin-pack panel on, front panel off; click.
    void plusreward();
    /// Rewards panel on, front panel off; click.
    void Rewards();
    /// Adds 5000 coins (saturating) to the stored balance, shows it, confirmation 1; click.
    void coinpack1();
    /// Adds 12000 coins (saturating) to the stored balance, shows it, confirmation 2; click.
    void coinpack2();
    /// Confirmation 1 and coin-pack panel off, front panel on.
    void okbuton();
    /// Confirmation 2 and coin-pack panel off, front panel on.
    void okbutn2();
    /// Exit confirmation on.
    void ExiiitPanel();
    /// Exit confirmation off.
    void ExitPanel();
    /// Front panel on; bicycle and rider selections and displays and the exit confirmation off.
    void Menu();

    // Sound, scenes, outside pages, ads.
    /// Sound on: Button1 shown, master volume 1, "Volume" 0.
    void Onclick();
    /// Sound off: Button2 shown, master volume 0, "Volume" 1.
    void Onclickoff();
    /// Loads "LevelMode" at once.
    void LoadLevel();
    /// Loads "ChallangeMode" at once.
    void chalMode();
    /// Loads "AdventureMode" at once.
    void advmode();
    /// Asks the platform to quit, then clicks.
    void ExitApplication();
    /// The store page of this app (store prefix + the app's store identifier); click.
    void RateUs();
    /// The publisher's page on the store.
    void More();
    /// The privacy-policy page; click.
    void PrivacyPolicy();
    void FaceBook();
    void Twitter();
    /// Asks the ad facade for an interstitial (Selection, not one-to-one); nothing without one.
    void _ShowAds();

    // Riders and bicycles.
    /// Badges, buy button and price label of the rider shown; the buy button is interactable
    /// only while the stored coins cover the price.
    void UpdateUIForCharacter();
    /// The same for the bicycle shown.
    void UpdateUIForVehicle();
    /// Shows the next rider (wrapping); an unlocked one is selected at once, with a click.
    void ToggleRightForCharacter();
    /// Shows the previous rider (wrapping); an unlocked one is selected at once, with a click.
    void ToggleLeftForCharacter();
    void ToggleRightForVehicle();
    void ToggleLeftForVehicle();
    /// Buys and selects the rider shown: only while it is locked and the stored coins cover its
    /// price, so a second click, or one without the coins, changes nothing. One bought under the
    /// same name elsewhere meanwhile is selected without paying.
    void UnlockCharacter();
    /// Buys the bicycle shown, on the same terms.
    void UnlockVehicle();
    /// Shows the next power image (wrapping) and writes its position to "Powerimage".
    void selctive();
    /// Shows the previous power image (wrapping) and writes its position to "Powerimage".
    void leftselctive();

    // Configured fields (and state), in declaration order.
    Ref<SceneObject> mainMenuPanel;
    /// The mode choice, reached through Play.
    Ref<SceneObject> levelSelection;
    Ref<SceneObject> selectionCharacter;
    Ref<SceneObject> selectionCycle;
    /// Parent of the rider models.
    Ref<SceneObject> characterObject;
    /// Parent of the bicycle models.
    Ref<SceneObject> vehicleObject;
    /// The coin count as last read from the store.
    int numberOfCoins = 0;
    Ref<Label> coinsText;
    /// The top bar, hidden while the mode choice is open.
    Ref<SceneObject> upperpanel;
    Ref<SceneObject> setting;
    /// Sound button shown while sound is on.
    Ref<SceneObject> Button1;
    /// Sound button shown while sound is off.
    Ref<SceneObject> Button2;
    /// The coin-pack panel.
    Ref<SceneObject> plusbutton;
    Ref<SceneObject> RewardsPanel;
    Ref<SceneObject> congratulationsPanel1;
    Ref<SceneObject> congratulationsPanel2;
    Ref<SceneObject> levelModePanel;
    Ref<SceneObject> challangeModePanel;
    Ref<SceneObject> adventureModePanel;
    Ref<SceneObject> exitpanel;
    // Scene references nothing here reads; scenes may still fill them.
    Ref<SceneObject> backButton;
    Ref<SceneObject> playbutton;
    Ref<SceneObject> loading;
    Ref<Label> loading_Text;
    Ref<SceneObject> loading_panel;
    Ref<SceneObject> seletion_panel;
    Ref<SceneObject> Privacy;
    Ref<Label> togglemusictxt;
    /// Price label holder of the bicycle (first label on it or below).
    Ref<SceneObject> text1;
    /// Price label holder of the rider.
    Ref<SceneObject> text2;
    /// Shown while the bicycle shown is locked.
    Ref<SceneObject> equipImagevehicle;
    /// Shown while the bicycle shown is unlocked.
    Ref<SceneObject> equipedImgvehicle;
    /// Shown while the rider shown is locked.
    Ref<SceneObject> eqimgchr;
    /// Shown while the rider shown is unlocked.
    Ref<SceneObject> eqpdimgchr;
    /// One model per entry of `characters`.
    std::vector<Ref<SceneObject>> characterModels;
    int currentCharacterIndex = 0;
    /// "SelectedCharacters" as read when the menu first ran.
    int selectedcharacter = 0;
    std::vector<CharacterBluePrint> characters;
    Ref<Button> buyButton;
    /// One model per entry of `vehicles`.
    std::vector<Ref<SceneObject>> vehicleModel;
    /// The power images.
    std::vector<Ref<SceneObject>> images;
    int currentVehicleIndex = 0;
    /// The power image shown; starts at its configured value, not at "Powerimage".
    int currentimage = 0;
    /// "SelectedVehicle" as read when the menu first ran.
    int selectedvehicle = 0;
    std::vector<VehicleBluePrint> vehicles;
    Ref<Button> buyButtonForVehicle;

  protected:
    void onStart() override;
    void onFrame() override;

  private:
    void addPack(int coins, const Ref<SceneObject>& confirmation);
    void showCoins(int coins);
};

}  // namespace ts
