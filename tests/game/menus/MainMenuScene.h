#pragma once
// A main-menu scene built in code: every panel the menu switches, named after its field, the
// coin label, price labels, badges, buy buttons, rider and bicycle models and power images.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/TypeInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/menus/MainMenu.h"
#include "tests/game/menus/MenuFixture.h"

namespace ts::test {

/// The panel fields of MainMenu by name; the scene names each panel object the same.
inline const std::vector<std::pair<std::string, Ref<SceneObject> MainMenu::*>>& menuPanels() {
    using M = MainMenu;
    static const std::vector<std::pair<std::string, Ref<SceneObject> M::*>> panels{
        {"mainMenuPanel", &M::mainMenuPanel},
        {"levelSelection", &M::levelSelection},
        {"selectionCharacter", &M::selectionCharacter},
        {"selectionCycle", &M::selectionCycle},
        {"characterObject", &M::characterObject},
        {"vehicleObject", &M::vehicleObject},
        {"upperpanel", &M::upperpanel},
        {"setting", &M::setting},
        {"Button1", &M::Button1},
        {"Button2", &M::Button2},
        {"plusbutton", &M::plusbutton},
        {"RewardsPanel", &M::RewardsPanel},
        {"congratulationsPanel1", &M::congratulationsPanel1},
        {"congratulationsPanel2", &M::congratulationsPanel2},
        {"levelModePanel", &M::levelModePanel},
        {"challangeModePanel", &M::challangeModePanel},
        {"adventureModePanel", &M::adventureModePanel},
        {"exitpanel", &M::exitpanel},
    };
    return panels;
}

/// What a built menu holds.
struct MenuShape {
    std::vector<CharacterBluePrint> riders{{"Dale", 0, 0, false},
                                           {"Moss", 1, 100, false},
                                           {"Ridge", 2, 250, false},
                                           {"Vale", 3, 400, false}};
    std::vector<VehicleBluePrint> bicycles{{"Roadster", 0, 0, false},
                                           {"Trail", 1, 150, false},
                                           {"Downhill", 2, 300, false},
                                           {"Fat", 3, 500, false}};
    int powerImages = 3;
    int currentimage = 0;
};

/// Roots: /Canvas (MainMenu) with one child per panel field, /Canvas/Coins (label),
/// /Canvas/RiderPrice/Text and /Canvas/BikePrice/Text (labels), the four badges, /Canvas/BuyRider
/// and /Canvas/BuyBike (buttons), rider models Rider<i> under characterObject, bicycle models
/// Bike<i> under vehicleObject, power images /Canvas/Powers/Power<i>.
inline void buildMenu(Engine& e, Roots& roots, const MenuShape& shape) {
    auto canvas = detached(e, "Canvas");
    MainMenu& m = canvas->add<MainMenu>();
    for (const auto& [name, member] : menuPanels())
        m.*member = Ref<SceneObject>(&child(*canvas, name));
    m.coinsText = Ref<Label>(&child(*canvas, "Coins").add<Label>());
    SceneObject& riderPrice = child(*canvas, "RiderPrice");
    child(riderPrice, "Text").add<Label>();
    m.text2 = Ref<SceneObject>(&riderPrice);
    SceneObject& bikePrice = child(*canvas, "BikePrice");
    child(bikePrice, "Text").add<Label>();
    m.text1 = Ref<SceneObject>(&bikePrice);
    m.eqimgchr = Ref<SceneObject>(&child(*canvas, "RiderLocked"));
    m.eqpdimgchr = Ref<SceneObject>(&child(*canvas, "RiderUnlocked"));
    m.equipImagevehicle = Ref<SceneObject>(&child(*canvas, "BikeLocked"));
    m.equipedImgvehicle = Ref<SceneObject>(&child(*canvas, "BikeUnlocked"));
    m.buyButton = Ref<Button>(&child(*canvas, "BuyRider").add<Button>());
    m.buyButtonForVehicle = Ref<Button>(&child(*canvas, "BuyBike").add<Button>());
    // Bound the way a scene file binds them.
    m.buyButton->onClick.addBinding(
        {Ref<Component>(&m), m.type()->operation("UnlockCharacter"), {}});
    m.buyButtonForVehicle->onClick.addBinding(
        {Ref<Component>(&m), m.type()->operation("UnlockVehicle"), {}});
    for (std::size_t i = 0; i < shape.riders.size(); ++i)
        m.characterModels.emplace_back(&child(*m.characterObject, "Rider" + std::to_string(i)));
    for (std::size_t i = 0; i < shape.bicycles.size(); ++i)
        m.vehicleModel.emplace_back(&child(*m.vehicleObject, "Bike" + std::to_string(i)));
    SceneObject& powers = child(*canvas, "Powers");
    for (int i = 0; i < shape.powerImages; ++i)
        m.images.emplace_back(&child(powers, "Power" + std::to_string(i), i == shape.currentimage));
    m.characters = shape.riders;
    m.vehicles = shape.bicycles;
    m.currentimage = shape.currentimage;
    roots.push_back(std::move(canvas));
}

/// A menu test: the game's catalogue with this menu as "MainMenu Scene" and a click carrier.
class MainMenuTest : public MenuTest {
  protected:
    MainMenuTest() { setUpGame(); }
    void setUpGame() {
        addGameCatalogue([this](Engine& e, Roots& roots) { buildMenu(e, roots, shape); });
        installClickCarrier();
    }
    /// Loads the menu and runs its first frame (the first-run work).
    MainMenu& openMenu() {
        engine().loadScene(scenes::kMainMenu);
        engine().runFrame();
        return menu();
    }
    MainMenu& menu() { return *engine().findComponent<MainMenu>(true); }
    SceneObject& at(std::string_view path) { return *engine().findPath(path); }
    bool shown(std::string_view path) { return at(path).activeSelf(); }

    MenuShape shape;
};

}  // namespace ts::test
