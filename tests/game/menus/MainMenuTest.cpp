// The main menu: panels and clicks by the table, the sound setting, coin packs, outside pages,
// the interstitial request, and rider and bicycle browsing and buying.
#include "game/menus/MainMenu.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <set>

#include "engine/audio/Audio.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/Content.h"
#include "engine/services/App.h"
#include "game/ads/AdsCaller.h"
#include "game/ads/AdsManager_ZL.h"
#include "game/menus/WebPages.h"
#include "game/save/PrefKeys.h"
#include "tests/game/menus/MainMenuScene.h"

namespace ts::test {
namespace {

// ---------------------------------------------------------------- panels and clicks

struct PanelCase {
    // Operation name as MainMenu::invoke takes it. The test asserts that invoke returns true, so a
    // name it does not accept stops the test instead of passing unnoticed.
    const char* op;
    /// Panels switched on and off; every other panel must keep its state.
    std::set<std::string> on, off;
    // One-shots the click carrier gains during the single call: a difference, not a running total.
    std::size_t clicks;
};

// A panel name takes effect only if menuPanels() lists it too, because the test walks that list
// and looks each name up in the row. Spelling, odd or not, has to match there.
const PanelCase kPanelCases[] = {
    {"LevelSelection", {"levelSelection"},
     {"mainMenuPanel", "selectionCharacter", "selectionCycle", "characterObject", "vehicleObject", "upperpanel"}, 1},
    {"Play", {"levelSelection"},
     {"mainMenuPanel", "selectionCharacter", "selectionCycle", "characterObject", "vehicleObject", "upperpanel"}, 1},
    {"CharacterSelection", {"selectionCharacter", "characterObject"},
     {"mainMenuPanel", "levelSelection", "selectionCycle", "vehicleObject"}, 1},
    {"VehicleSelection", {"selectionCycle", "vehicleObject"},
     {"mainMenuPanel", "levelSelection", "selectionCharacter", "characterObject"}, 1},
    {"BackButton", {"mainMenuPanel"},
     {"levelSelection", "selectionCharacter", "selectionCycle", "characterObject", "vehicleObject", "setting"}, 1},
    {"LevelModeButton", {"levelModePanel"}, {"challangeModePanel", "adventureModePanel"}, 1},
    {"ChallangeModeButton", {"challangeModePanel"}, {"levelModePanel", "adventureModePanel"}, 1},
    {"AdventureModeButton", {"adventureModePanel"}, {"levelModePanel", "challangeModePanel"}, 1},
    {"lvlslcnbtn", {"levelSelection"}, {"levelModePanel"}, 1},
    {"levelslcn", {"levelSelection"}, {"challangeModePanel"}, 1},
    {"levelselectionbackbtn", {"levelSelection"}, {"challangeModePanel"}, 1},
    {"Setting", {"setting"}, {"mainMenuPanel"}, 1},
    {"plusreward", {"plusbutton"}, {"mainMenuPanel"}, 1},
    {"Rewards", {"RewardsPanel"}, {"mainMenuPanel"}, 1},
    {"coinpack1", {"congratulationsPanel1"}, {"mainMenuPanel"}, 1},
    {"coinpack2", {"congratulationsPanel2"}, {"mainMenuPanel"}, 1},
    {"okbuton", {"mainMenuPanel"}, {"congratulationsPanel1", "plusbutton"}, 0},
    {"okbutn2", {"mainMenuPanel"}, {"congratulationsPanel2", "plusbutton"}, 0},
    {"ExiiitPanel", {"exitpanel"}, {}, 0},
    {"ExitPanel", {}, {"exitpanel"}, 0},
    {"Menu", {"mainMenuPanel"},
     {"vehicleObject", "selectionCycle", "exitpanel", "characterObject", "selectionCharacter"}, 0},
    {"Onclick", {"Button1"}, {"Button2"}, 0},
    {"Onclickoff", {"Button2"}, {"Button1"}, 0},
};

// From all panels on and from all panels off: the listed ones take their state, the rest stay.
TEST_F(MainMenuTest, EachPanelOperationSwitchesOnlyItsPanelsAndClicksByTheTable) {
    // Each row runs twice because one start state hides half the mistakes: with everything on, a
    // forgotten switch-on looks right, and with everything off, a forgotten switch-off does.
    for (const PanelCase& c : kPanelCases) {
        for (bool initially : {true, false}) {
            MainMenu& m = openMenu();
            // Forces every listed panel after the menu has opened, so whatever state the opening
            // left behind cannot leak into the expectation.
            for (const auto& [name, member] : menuPanels()) (m.*member)->setActive(initially);
            // Read after the setup, so only one-shots caused by the operation itself are counted.
            const std::size_t before = clicks();
            ASSERT_TRUE(m.invoke(c.op)) << c.op;
            for (const auto& [name, member] : menuPanels()) {
                // A panel found in `on` is expected on even if `off` names it too; a panel in
                // neither set keeps its start state. For "ExitPanel" starting on, exitpanel must
                // be off and all others on; starting off, all must stay off.
                const bool expected = c.on.count(name) ? true : c.off.count(name) ? false : initially;
                EXPECT_EQ((m.*member)->activeSelf(), expected) << c.op << ": " << name << " from "
                                                                << (initially ? "on" : "off");
            }
            EXPECT_EQ(clicks() - before, c.clicks) << c.op;
        }
    }
}

// These operations have no row in the panel table, so only their clicks are checked here; what
// they do is tested further down.
TEST_F(MainMenuTest, OperationsWithoutPanelsClickByTheTable) {
    // Fills in all five addresses first, so that the page operations have something to open. The
    // values follow the order of the struct's fields.
    WebPages::of(engine()) = {"https://s.example/d?id=", "https://s.example/pub", "https://p.example",
                              "https://f.example", "https://t.example"};
    const struct {
        const char* op;
        std::size_t clicks;
    } cases[] = {{"ExitApplication", 1}, {"RateUs", 1}, {"PrivacyPolicy", 1}, {"More", 0},
                 {"FaceBook", 0},        {"Twitter", 0}, {"_ShowAds", 0},     {"LoadLevel", 0},
                 {"chalMode", 0},        {"advmode", 0}};
    // The menu is opened again for each row because LoadLevel, chalMode and advmode leave for
    // another scene.
    for (const auto& c : cases) {
        MainMenu& m = openMenu();
        const std::size_t before = clicks();
        ASSERT_TRUE(m.invoke(c.op)) << c.op;
        EXPECT_EQ(clicks() - before, c.clicks) << c.op;
    }
}

// No frame is run between the press and the check, so the new scene must already be active when
// invoke returns.
TEST_F(MainMenuTest, ModeButtonsLoadTheirScenesAndExitQuits) {
    const struct {
        const char* op;
        std::string_view scene;
    } cases[] = {{"LoadLevel", scenes::kLevelMode},
                 {"chalMode", scenes::kChallangeMode},
                 {"advmode", scenes::kAdventureMode}};
    for (const auto& c : cases) {
        openMenu().invoke(c.op);
        EXPECT_EQ(engine().activeSceneName(), c.scene) << c.op;
    }
    // Quitting is observed only as a request recorded by the app; the engine stays usable and the
    // check after it can still run.
    openMenu().ExitApplication();
    EXPECT_TRUE(engine().app().quitRequested());
}

// ---------------------------------------------------------------- sound and coins

TEST_F(MainMenuTest, SoundButtonsFollowTheStoredSettingWithoutTouchingTheMasterVolume) {
    // A missing setting behaves like 0 and shows Button1, 1 shows Button2, and a value outside 0
    // and 1 leaves both as they were. `line` is the log line expected with it, null for none.
    const struct {
        // Empty means the key is not written at all. Such a row must stay first: the store is not
        // cleared between rows, so further down it would see the value of the row above.
        std::optional<int> volume;
        bool button1, button2;
        const char* line;
    } cases[] = {
        {std::nullopt, true, false, ".."},
        {0, true, false, ".."},
        {1, false, true, "....."},
        {7, true, true, nullptr},  // neither button is touched
    };
    for (const auto& c : cases) {
        if (c.volume) engine().prefs().setInt(keys::Volume, *c.volume);
        // A level that neither sound button sets (they use 0 and 1), so any write to the master
        // volume while the menu starts would show.
        Audio::of(engine()).setListenerVolume(0.25f);
        // Drops the lines of earlier rows, so the counts below cover one menu start only.
        lines.clear();
        // Loads the scene directly to get in between the load and the first frame, which is when
        // the setting is applied to the buttons.
        engine().loadScene(scenes::kMainMenu);
        // Both buttons start on. For 0 and 1 the frame then has to switch one of them off, and for
        // 7 both still being on shows that neither was touched.
        menu().Button1->setActive(true);
        menu().Button2->setActive(true);
        engine().runFrame();
        EXPECT_EQ(shown("/Canvas/Button1"), c.button1);
        EXPECT_EQ(shown("/Canvas/Button2"), c.button2);
        // count() compares whole lines, so ".." is not found inside ".....". The string_view makes
        // this a comparison of text rather than of pointers, and the null check in front keeps it
        // from being built from null.
        EXPECT_EQ(count(".."), c.line && std::string_view(c.line) == ".." ? 1u : 0u);
        EXPECT_EQ(count("....."), c.line && std::string_view(c.line) == "....." ? 1u : 0u);
        EXPECT_FLOAT_EQ(Audio::of(engine()).listenerVolume(), 0.25f);
    }
}

// The stored number runs opposite to the volume: silence is stored as 1 and full volume as 0. This
// matches the table above, where a stored 1 shows Button2, the button Onclickoff switches on.
TEST_F(MainMenuTest, SoundButtonsSetTheMasterVolumeAndTheStoredSetting) {
    MainMenu& m = openMenu();
    m.Onclickoff();
    EXPECT_EQ(Audio::of(engine()).listenerVolume(), 0.f);
    EXPECT_EQ(engine().prefs().getInt(keys::Volume), 1);
    m.Onclick();
    EXPECT_EQ(Audio::of(engine()).listenerVolume(), 1.f);
    EXPECT_EQ(engine().prefs().getInt(keys::Volume), 0);
}

// The packs add 5000 and 12000, so the second balance is 5000 + 12000 = 17000. No frame runs
// between a press and its checks, so the pack has to update the label itself and not leave it to
// the next frame.
TEST_F(MainMenuTest, CoinPacksAddToTheStoreAndShowTheNewBalanceAtOnce) {
    MainMenu& m = openMenu();
    m.coinpack1();
    EXPECT_EQ(engine().prefs().getInt(keys::NumberOfCoins), 5000);
    EXPECT_EQ(m.coinsText->text, "5000");
    m.coinpack2();
    EXPECT_EQ(engine().prefs().getInt(keys::NumberOfCoins), 17000);
    EXPECT_EQ(m.coinsText->text, "17000");
}

TEST_F(MainMenuTest, CoinPacksSaturateAtTheLargestBalance) {
    const int top = std::numeric_limits<int>::max();
    // Only 100 below the limit, so adding 12000 in plain int arithmetic would overflow. The sum
    // has to be capped before it is stored.
    engine().prefs().setInt(keys::NumberOfCoins, top - 100);
    MainMenu& m = openMenu();
    m.coinpack2();
    EXPECT_EQ(engine().prefs().getInt(keys::NumberOfCoins), top);
    // Starts from a full balance, where even the smaller pack must leave the value as it is and
    // not wrap to a negative one.
    m.coinpack1();
    EXPECT_EQ(engine().prefs().getInt(keys::NumberOfCoins), top);
    EXPECT_EQ(m.coinsText->text, std::to_string(top));
}

TEST_F(MainMenuTest, TheCoinLabelFollowsTheStoreEachFrame) {
    engine().prefs().setInt(keys::NumberOfCoins, 120);
    MainMenu& m = openMenu();
    // The text is matched exactly as logged, with a leading space and none before the number.
    EXPECT_TRUE(logged(" coins are120"));
    EXPECT_EQ(m.coinsText->text, "120");
    // The frame has to read the store before it writes its own copy back; in the other order the
    // old 120 would overwrite these 350.
    engine().prefs().setInt(keys::NumberOfCoins, 350);  // paid elsewhere, e.g. by the reward box
    lines.clear();
    engine().runFrame();
    EXPECT_EQ(m.numberOfCoins, 350);
    EXPECT_EQ(m.coinsText->text, "350");
    // Text and number are logged as two separate lines, each once per frame.
    EXPECT_EQ(count(" coons are "), 1u);
    EXPECT_EQ(count("350"), 1u);
}

TEST_F(MainMenuTest, TheFrameWriteBackLeavesABalanceOfAnotherKindAlone) {
    // A float under the coin key cannot be read as an int balance, so the menu shows 0. Writing
    // that 0 back would destroy the stored 75.5, hence the write must be skipped when the key
    // holds another type.
    engine().prefs().setFloat(keys::NumberOfCoins, 75.5f);
    MainMenu& m = openMenu();
    // Several frames, so that a write in a later frame would be caught as well.
    engine().runFrames(3);
    EXPECT_EQ(m.coinsText->text, "0");
    EXPECT_EQ(engine().prefs().typeOf(keys::NumberOfCoins), PreferenceStore::Type::Float);
    EXPECT_EQ(engine().prefs().getFloat(keys::NumberOfCoins, 0), 75.5f);
}

// Counterpart of the test above: with no value under the key there is nothing to lose, and the
// write goes ahead.
TEST_F(MainMenuTest, TheFrameWriteBackStoresAMissingBalanceAsZero) {
    openMenu();
    EXPECT_EQ(engine().prefs().typeOf(keys::NumberOfCoins), PreferenceStore::Type::Int);
    // The default of -1 tells a stored 0 from a missing key, which would read as -1.
    EXPECT_EQ(engine().prefs().getInt(keys::NumberOfCoins, -1), 0);
}

// ---------------------------------------------------------------- outside pages and ads

TEST_F(MainMenuTest, OutsidePagesOpenTheirConfiguredAddresses) {
    // In field order the addresses serve RateUs, More, PrivacyPolicy, FaceBook and Twitter.
    WebPages::of(engine()) = {"https://store.example/details?id=", "https://store.example/dev",
                              "https://trail.example/privacy", "https://one.example/t",
                              "https://two.example/t"};
    // RateUs appends this identifier to the store prefix; the other four addresses are opened
    // exactly as configured.
    engine().app().setStoreIdentifier("com.example.ride");
    MainMenu& m = openMenu();
    // The order matters, since the opened addresses are compared as one list in the order of the
    // calls.
    for (const char* op : {"RateUs", "More", "PrivacyPolicy", "FaceBook", "Twitter"}) m.invoke(op);
    EXPECT_EQ(engine().app().openedUrls(),
              (std::vector<std::string>{"https://store.example/details?id=com.example.ride",
                                        "https://store.example/dev", "https://trail.example/privacy",
                                        "https://one.example/t", "https://two.example/t"}));
}

// Two failures are told apart in the log: an address that was never set gives "no web address",
// and one that is set but refused gives "could not open". In both cases nothing reaches the list
// of opened addresses.
TEST_F(MainMenuTest, AMissingOrRefusedAddressOpensNothingAndSaysSo) {
    WebPages::of(engine()).publisher = "not a web address";
    MainMenu& m = openMenu();
    lines.clear();
    m.RateUs();
    m.More();
    m.Twitter();
    EXPECT_TRUE(engine().app().openedUrls().empty());
    EXPECT_EQ(startingWith("MainMenu.RateUs: no web address").size(), 1u);
    EXPECT_EQ(startingWith("MainMenu.More: could not open").size(), 1u);
    EXPECT_EQ(startingWith("MainMenu.Twitter: no web address").size(), 1u);
}

TEST(WebPagesTest, AreReadFromTheSettings) {
    // The process id in the name keeps test processes running at the same time out of each other's
    // directory.
    const auto dir = std::filesystem::temp_directory_path() / ("trailspin-webpages-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // The temporary stream is closed at the end of the statement, so each file is complete on disk
    // before Content::load reads it.
    auto write = [&](const char* file, const char* text) { std::ofstream(dir / file) << text; };
    write("assets.json", "{}");
    write("catalogue.json", R"({"scenes": []})");
    write("settings.json", R"({"urls": {"storePrefix": "https://s.example/?id=", "privacy": "https://p.example"}})");
    Engine e;
    WebPages::load(e, *Content::load(dir));
    EXPECT_EQ(WebPages::of(e).storePrefix, "https://s.example/?id=");
    EXPECT_EQ(WebPages::of(e).privacy, "https://p.example");
    // A key missing from "urls" leaves its field empty and does not make the load fail.
    EXPECT_EQ(WebPages::of(e).socialTwo, "");
    std::filesystem::remove_all(dir);
}

// Takes the place of the ad caller and only notes the arguments. It does not forward the call, so
// the test requests no real ad.
class RecordingCaller : public AdsCaller {
public:
    void CallingAdsThroughAssignIds(Adspref adspref, bool tempOneToOne) override {
        calls.emplace_back(adspref, tempOneToOne);
    }
    std::vector<std::pair<Adspref, bool>> calls;
};

TEST_F(MainMenuTest, ShowAdsAsksTheFacadeForASelectionInterstitialWhenThereIsOne) {
    openMenu()._ShowAds();  // a menu started on its own has no facade: nothing happens
    auto root = detached(engine(), "Ads");
    // The caller sits on the same object as the facade, so installing the root hands both to the
    // engine together and the reference between them stays valid.
    RecordingCaller& caller = root->add<RecordingCaller>();
    // Set while the root is still detached, so the facade already has its caller when its hooks
    // first run.
    root->add<AdsManager_ZL>().adCaller = Ref<AdsCaller>(&caller);
    engine().install(std::move(root));
    menu()._ShowAds();
    // Comparing the whole list also proves that there was exactly one request.
    EXPECT_EQ(caller.calls, (std::vector<std::pair<Adspref, bool>>{{Adspref::Selection, false}}));
}

// ---------------------------------------------------------------- riders and bicycles

/// The rider row or the bicycle row, so each case runs on both.
struct Side {
    // Becomes part of the test name and of a directory name, so it may hold only characters
    // GoogleTest accepts there: letters, digits and underscores.
    const char* name;
    const char* right;
    const char* left;
    const char* buy;
    std::string_view selectedKey;
    // Path without the position; model(2) on the rider row gives "/Canvas/characterObject/Rider2".
    const char* modelPrefix;
    const char* lockedBadge;
    const char* unlockedBadge;
    const char* buyButton;
    const char* priceLabel;
    // An item's name is also the preference key of its bought flag. Names and prices run in
    // parallel: position i in both belongs to model i.
    std::vector<std::string> itemNames;
    // The first price is 0, which makes item 0 usable without a bought flag. The tests derive
    // their balances from these numbers, so they must agree with the menu the fixture builds.
    std::vector<int> prices;
    // Member pointer to the row's position, so `m.*side().current` reads the right field for
    // either row.
    int MainMenu::*current;
};

const Side kRiders{"riders", "ToggleRightForCharacter", "ToggleLeftForCharacter", "UnlockCharacter",
                   keys::SelectedCharacters, "/Canvas/characterObject/Rider", "/Canvas/RiderLocked",
                   "/Canvas/RiderUnlocked", "/Canvas/BuyRider", "/Canvas/RiderPrice/Text",
                   {"Dale", "Moss", "Ridge", "Vale"}, {0, 100, 250, 400}, &MainMenu::currentCharacterIndex};
const Side kBicycles{"bicycles", "ToggleRightForVehicle", "ToggleLeftForVehicle", "UnlockVehicle",
                     keys::SelectedVehicle, "/Canvas/vehicleObject/Bike", "/Canvas/BikeLocked",
                     "/Canvas/BikeUnlocked", "/Canvas/BuyBike", "/Canvas/BikePrice/Text",
                     {"Roadster", "Trail", "Downhill", "Fat"}, {0, 150, 300, 500}, &MainMenu::currentVehicleIndex};

class SelectionTest : public MainMenuTest, public ::testing::WithParamInterface<Side> {
protected:
    const Side& side() const { return GetParam(); }
    std::string model(int i) const { return side().modelPrefix + std::to_string(i); }
    // Returns every visible position, so comparing with a one-element list proves both that the
    // right model is on and that the other three are off.
    std::vector<int> shownModels() {
        std::vector<int> out;
        for (int i = 0; i < 4; ++i)
            if (shown(model(i))) out.push_back(i);
        return out;
    }
    // Sets the flags directly, without paying, for tests in which no item should be locked.
    void buyAll() {
        for (const auto& n : side().itemNames) engine().prefs().setInt(n, 1);
    }
    int coins() { return engine().prefs().getInt(keys::NumberOfCoins); }
    // Reads 0 for a missing key as well as for a stored 0. Tests that care about the difference
    // also ask hasKey().
    int selected() { return engine().prefs().getInt(side().selectedKey); }
    Button& buyButton() { return *at(side().buyButton).get<Button>(); }
    std::string price() { return at(side().priceLabel).get<Label>()->text; }
};

// Nothing is stored beforehand, so item 0 must count as unlocked by its price of 0 alone.
TEST_P(SelectionTest, AFreshInstallShowsTheFreeFirstItemWithoutABuyButton) {
    MainMenu& m = openMenu();
    EXPECT_EQ(m.*side().current, 0);
    EXPECT_EQ(shownModels(), (std::vector<int>{0}));
    EXPECT_TRUE(shown(side().unlockedBadge));
    EXPECT_FALSE(shown(side().lockedBadge));
    EXPECT_FALSE(shown(side().buyButton));
    EXPECT_EQ(price(), "0");
}

TEST_P(SelectionTest, TheStoredSelectionIsShownWhenTheMenuStarts) {
    engine().prefs().setInt(side().selectedKey, 2);
    // Without the flag item 2 would be locked, and the buy button would be expected to show.
    engine().prefs().setInt(side().itemNames[2], 1);
    openMenu();
    EXPECT_EQ(shownModels(), (std::vector<int>{2}));
    EXPECT_FALSE(shown(side().buyButton));
}

TEST_P(SelectionTest, BrowsingWrapsAroundAndSelectsUnlockedItemsWithAClick) {
    // With every item unlocked, each step must both store the selection and click; a locked item
    // does neither, as the next test shows.
    buyAll();
    MainMenu& m = openMenu();
    const struct {
        bool right;
        int expected;
    } steps[] = {{false, 3}, {false, 2}, {true, 3}, {true, 0}, {true, 1}};
    for (const auto& s : steps) {
        const std::size_t before = clicks();
        m.invoke(s.right ? side().right : side().left);
        EXPECT_EQ(m.*side().current, s.expected);
        EXPECT_EQ(shownModels(), (std::vector<int>{s.expected}));
        EXPECT_EQ(selected(), s.expected);
        EXPECT_EQ(clicks() - before, 1u);
    }
}

TEST_P(SelectionTest, ALockedItemIsShownWithItsPriceButLeavesTheSelection) {
    // One coin short: 99 for the rider priced 100, 149 for the bicycle priced 150.
    engine().prefs().setInt(keys::NumberOfCoins, side().prices[1] - 1);
    MainMenu& m = openMenu();
    const std::size_t before = clicks();
    m.invoke(side().right);
    EXPECT_EQ(shownModels(), (std::vector<int>{1}));
    EXPECT_EQ(selected(), 0);
    // selected() being 0 is not enough here, because it reads 0 for a missing key too; this proves
    // that nothing was written.
    EXPECT_FALSE(engine().prefs().hasKey(side().selectedKey));
    EXPECT_EQ(clicks(), before);
    // The model changes at once with the press, while badges, price and buy button are checked
    // only after a frame has refreshed them.
    engine().runFrame();
    EXPECT_TRUE(shown(side().lockedBadge));
    EXPECT_FALSE(shown(side().unlockedBadge));
    EXPECT_TRUE(shown(side().buyButton));
    EXPECT_FALSE(buyButton().interactable);
    EXPECT_EQ(price(), std::to_string(side().prices[1]));
    // One coin more, from anywhere, enables the button on the next frame.
    engine().prefs().setInt(keys::NumberOfCoins, side().prices[1]);
    engine().runFrame();
    EXPECT_TRUE(buyButton().interactable);
}

TEST_P(SelectionTest, BuyingWithExactlyThePriceLeavesNoCoinsAndSelectsTheItem) {
    engine().prefs().setInt(keys::NumberOfCoins, side().prices[2]);
    MainMenu& m = openMenu();
    // Two steps left from 0 pass 3 and reach 2, the item whose price was put in the store.
    m.invoke(side().left);
    m.invoke(side().left);
    // The button has to be refreshed for the new item before a click on it can be accepted.
    engine().runFrame();
    ASSERT_TRUE(buyButton().click());
    EXPECT_EQ(coins(), 0);
    // The menu keeps its own copy of the balance beside the stored one; both must drop to 0 with
    // the purchase.
    EXPECT_EQ(m.numberOfCoins, 0);
    EXPECT_EQ(engine().prefs().getInt(side().itemNames[2]), 1);
    EXPECT_EQ(selected(), 2);
    engine().runFrame();
    EXPECT_FALSE(shown(side().buyButton));
    EXPECT_TRUE(shown(side().unlockedBadge));
}

// The buy button is refreshed once a frame, so both clicks find it visible and interactable.
TEST_P(SelectionTest, TwoClicksInOneFramePayOnce) {
    engine().prefs().setInt(keys::NumberOfCoins, 1000);
    MainMenu& m = openMenu();
    m.invoke(side().right);
    engine().runFrame();
    ASSERT_TRUE(buyButton().click());
    // The first click has already set the bought flag, so this one must not pay again. For riders
    // 1000 - 100 leaves 900; a double payment would leave 800.
    buyButton().click();
    EXPECT_EQ(coins(), 1000 - side().prices[1]);
}

TEST_P(SelectionTest, BuyingWithoutTheCoinsOrAFreeItemChangesNothing) {
    engine().prefs().setInt(keys::NumberOfCoins, side().prices[3] - 1);
    MainMenu& m = openMenu();
    // Goes through invoke rather than the button, so the operation has to refuse by itself instead
    // of relying on the button being hidden or disabled.
    m.invoke(side().buy);  // item 0 is free
    m.invoke(side().left);
    m.invoke(side().buy);  // item 3 costs one coin more than there is
    EXPECT_EQ(coins(), side().prices[3] - 1);
    EXPECT_FALSE(engine().prefs().hasKey(side().itemNames[3]));
    EXPECT_FALSE(engine().prefs().hasKey(side().itemNames[0]));
    EXPECT_FALSE(engine().prefs().hasKey(side().selectedKey));
    // The two fruitless presses together leave exactly one log line.
    EXPECT_EQ(startingWith(std::string("MainMenu.") + side().buy + ": ").size(), 1u);
}

// Items share a bought flag by name: one bought in the other row while the menu runs costs
// nothing more, and the buy press still selects it.
TEST_P(SelectionTest, AnItemBoughtUnderItsNameMeanwhileIsSelectedWithoutPaying) {
    engine().prefs().setInt(keys::NumberOfCoins, 1000);
    MainMenu& m = openMenu();
    m.invoke(side().right);
    engine().runFrame();
    ASSERT_TRUE(shown(side().buyButton));
    // Set after the frame, so the button still shows the item as unbought when it is clicked.
    engine().prefs().setInt(side().itemNames[1], 1);
    ASSERT_TRUE(buyButton().click());
    EXPECT_EQ(coins(), 1000);
    EXPECT_EQ(selected(), 1);
    engine().runFrame();
    EXPECT_FALSE(shown(side().buyButton));
    EXPECT_TRUE(shown(side().unlockedBadge));
}

TEST_P(SelectionTest, ABoughtItemIsStillUnlockedAfterARelaunch) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("trailspin-menu-" + std::string(side().name) + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    // Opens the same file each time, which lets the second engine find what the first one stored.
    auto onFile = [&] {
        Engine::Options o;
        o.prefs = PreferenceStore::openFile(dir / "prefs.db");
        return o;
    };
    relaunch(onFile());
    // relaunch() replaces the whole engine, and with it the scene catalogue and installed objects,
    // so the game has to be set up again.
    setUpGame();
    engine().prefs().setInt(keys::NumberOfCoins, 2000);
    MainMenu& first = openMenu();
    // Steps 0 to 1 to 2, buys item 2, and then moves on to the locked item 3.
    first.invoke(side().right);
    first.invoke(side().right);
    first.invoke(side().buy);
    first.invoke(side().right);  // a locked item is on display when the game ends

    // The argument is evaluated first, so the file is opened again while the first engine still
    // exists; that engine goes only when relaunch() assigns the new one.
    relaunch(onFile());
    setUpGame();
    MainMenu& again = openMenu();
    // The menu reopens on 2 and not on 3, because showing a locked item does not store it as the
    // selection.
    EXPECT_EQ(again.*side().current, 2);
    EXPECT_TRUE(shown(side().unlockedBadge));
    EXPECT_FALSE(shown(side().buyButton));
    // For riders 2000 - 250 leaves 1750, for bicycles 2000 - 300 leaves 1700.
    EXPECT_EQ(coins(), 2000 - side().prices[2]);
    std::filesystem::remove_all(dir);
}

// Runs every SelectionTest once per row; the name function ends the test names in "riders" or
// "bicycles" instead of a bare number.
INSTANTIATE_TEST_SUITE_P(MainMenu, SelectionTest, ::testing::Values(kRiders, kBicycles),
                         [](const auto& test) { return std::string(test.param.name); });

// Position 9 lies past the last of the four riders. The menu keeps running with no model shown,
// and the next step right returns to a valid position, 0, rather than going on to 10.
TEST_F(MainMenuTest, AStoredSelectionPastTheModelsShowsNoneAndSaysSo) {
    engine().prefs().setInt(keys::SelectedCharacters, 9);
    MainMenu& m = openMenu();
    EXPECT_EQ(startingWith("MainMenu.characterModels: no model at position 9").size(), 1u);
    m.ToggleRightForCharacter();
    EXPECT_EQ(m.currentCharacterIndex, 0);
    EXPECT_TRUE(shown("/Canvas/characterObject/Rider0"));
}

TEST_F(MainMenuTest, PowerImagesCycleFromTheirConfiguredStartAndWriteTheirPosition) {
    // The start position is part of the menu's configuration and must be set before the menu is
    // opened.
    shape.currentimage = 1;
    // Differs from the configured 1 on purpose, so that taking the start from the store would show
    // up as 2.
    engine().prefs().setInt(keys::Powerimage, 2);  // never read back
    MainMenu& m = openMenu();
    EXPECT_EQ(m.currentimage, 1);
    const struct {
        const char* op;
        int expected;
    } steps[] = {{"selctive", 2}, {"selctive", 0}, {"leftselctive", 2}, {"leftselctive", 1}};
    for (const auto& s : steps) {
        m.invoke(s.op);
        EXPECT_EQ(m.currentimage, s.expected);
        EXPECT_EQ(engine().prefs().getInt(keys::Powerimage), s.expected);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(shown("/Canvas/Powers/Power" + std::to_string(i)), i == s.expected) << s.op;
    }
}

}  // namespace
}  // namespace ts::test
