// The two level selection screens: icons, lock pictures and highlight by progress, locked picks
// refused, open picks stored and loaded behind the loading screen, and the way back.
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/menus/CLManager.h"
#include "game/menus/ClManagerChallange.h"
#include "game/save/PrefKeys.h"
#include "tests/game/menus/MenuFixture.h"

namespace ts::test {
namespace {

// Ties a screen class to its preference keys and to the scene its picks load. The primary template
// has no definition, so a screen type without a specialisation fails to compile.
template <class T>
struct Screen;

template <>
struct Screen<CLManager> {
    static constexpr std::string_view progressKey = keys::SavedLevel;
    static constexpr std::string_view levelKey = keys::modelevels;
    static constexpr std::string_view pickScene = scenes::kLevelMode;
};

template <>
struct Screen<ClManagerChallange> {
    static constexpr std::string_view progressKey = keys::SavedQuest;
    static constexpr std::string_view levelKey = keys::chlevels;
    static constexpr std::string_view pickScene = scenes::kChallangeMode;
};

// Levels run from 0 to 6, so a progress of 6 leaves nothing locked.
constexpr int kButtons = 7;

template <class T>
class LevelGridTest : public MenuTest {
  protected:
    // Registers the scenes that picks and the way back load; without them a load is given up.
    LevelGridTest() { addGameCatalogue(); }

    /// /Screen (T) with /Screen/Grid/Level<i> (Image "scene<i>", disabled Animator),
    /// /Screen/Loading (inactive), /Screen/Selection, /Screen/Loading/Percent (Label).
    T& install(int progress, int icons = kButtons) {
        // Stored before the frame below, in which the screen reads it to fill the grid.
        engine().prefs().setInt(Screen<T>::progressKey, progress);
        auto root = detached(engine(), "Screen");
        T& screen = root->template add<T>();
        SceneObject& grid = child(*root, "Grid");
        // Each picture's name tells its source: "scene" for what the button started with, "lock"
        // and "icon" for the screen's lists. The number shows that the right entry was used.
        for (int i = 0; i < kButtons; ++i) {
            SceneObject& button = child(grid, "Level" + std::to_string(i));
            button.add<Image>().sprite = SpriteRef{"scene" + std::to_string(i)};
            // Starts disabled, so an enabled Animator after the first frame is the screen's doing.
            button.add<Animator>().setEnabled(false);
            screen.lockImage.push_back(SpriteRef{"lock" + std::to_string(i)});
        }
        // May be fewer than the buttons, which leaves open levels without an icon of their own.
        for (int i = 0; i < icons; ++i)
            screen.levelIcons.push_back(SpriteRef{"icon" + std::to_string(i)});
        screen.container = Ref<SceneObject>(&grid);
        SceneObject& loading = child(*root, "Loading", false);
        screen.loading_panel = Ref<SceneObject>(&loading);
        screen.seletion_panel = Ref<SceneObject>(&child(*root, "Selection"));
        screen.loading_Text = Ref<Label>(&child(loading, "Percent").add<Label>());
        engine().install(std::move(root));
        // Does the screen's first-run work, so callers get a grid that is already filled.
        engine().runFrame();
        return screen;
    }
    // Looks the button up by path and dereferences the result unchecked, so i must be from 0 to 6
    // and the screen must still be installed.
    SceneObject& button(int i) {
        return *engine().findPath("/Screen/Grid/Level" + std::to_string(i));
    }
    std::string sprite(int i) { return button(i).template get<Image>()->sprite.name; }
    bool highlighted(int i) { return button(i).template get<Animator>()->enabled(); }
};

using Screens = ::testing::Types<CLManager, ClManagerChallange>;
// Runs each test below once per screen class, with TypeParam as that class.
TYPED_TEST_SUITE(LevelGridTest, Screens);

// With progress 3, buttons 0 to 3 show icon0 to icon3, buttons 4 to 6 show lock4 to lock6, and
// button 3 alone is highlighted.
TYPED_TEST(LevelGridTest, OpenLevelsShowIconsLockedOnesTheirOwnLockAndTheFurthestIsHighlighted) {
    for (int progress : {0, 3, 6}) {
        TypeParam& screen = this->install(progress);
        EXPECT_EQ(screen.level, progress);
        for (int i = 0; i < kButtons; ++i) {
            EXPECT_EQ(this->sprite(i), (i <= progress ? "icon" : "lock") + std::to_string(i))
                << "progress " << progress << ", button " << i;
            EXPECT_EQ(this->highlighted(i), i == progress)
                << "progress " << progress << ", button " << i;
        }
        // The old screen has to go before the next pass installs another root of the same name, as
        // buttons are found by path.
        this->engine().destroy(screen.object());
        this->engine().runFrame();
    }
}

// Progress 4 opens levels 0 to 4, but there are only two icons: 0 and 1 take them, 2 to 4 keep
// their pictures, and 5 and 6 are locked.
TYPED_TEST(LevelGridTest, OpenLevelsPastTheIconsKeepTheirScenePictures) {
    this->install(4, 2);
    const char* expected[] = {"icon0", "icon1", "scene2", "scene3", "scene4", "lock5", "lock6"};
    for (int i = 0; i < kButtons; ++i) EXPECT_EQ(this->sprite(i), expected[i]) << i;
}

TYPED_TEST(LevelGridTest, NoProgressStoredOpensOnlyTheFirstLevel) {
    this->engine().prefs().setInt(Screen<TypeParam>::progressKey, 0);
    TypeParam& screen = this->install(0);
    EXPECT_EQ(screen.level, 0);
    EXPECT_EQ(screen.levelKey, Screen<TypeParam>::levelKey);
}

TYPED_TEST(LevelGridTest, StartingSetsTheTimeScaleBackToOne) {
    // Stops the clock before the screen exists, so the scale of 1 can only come from its first
    // frame.
    this->engine().clock().setTimeScale(0);
    this->install(2);
    EXPECT_EQ(this->engine().clock().timeScale(), 1);
}

TYPED_TEST(LevelGridTest, APickUpToTheFurthestLevelIsStoredAndLoadsTheModeBehindTheLoadingScreen) {
    TypeParam& screen = this->install(3);
    // Called by name, as a scene's button binding would do it. Level 3 equals the progress, which
    // checks that the limit is inclusive.
    ASSERT_TRUE(screen.invoke("setLevel", Arg{3}));
    EXPECT_EQ(this->engine().prefs().getInt(Screen<TypeParam>::levelKey, -1), 3);
    EXPECT_TRUE(screen.loading_panel->activeSelf());
    EXPECT_FALSE(screen.seletion_panel->activeSelf());
    // No frame has run since the pick, so the panels and the first label must change within the
    // call itself.
    EXPECT_EQ(screen.loading_Text->text, "0%");
    // The first frame builds the scene and the second lets it take over. The screen is replaced
    // then, so its reference must not be used afterwards.
    this->engine().runFrames(2);
    EXPECT_EQ(this->engine().activeSceneName(), Screen<TypeParam>::pickScene);
}

TYPED_TEST(LevelGridTest, ALockedOrNegativePickIsRefused) {
    TypeParam& screen = this->install(3);
    // With progress 3, level 4 is the first locked one. A negative pick gets a different message,
    // since no such level exists.
    screen.setLevel(4);
    EXPECT_EQ(this->count("Level locked"), 1u);
    screen.setLevel(-1);
    EXPECT_EQ(this->containing(".setLevel: there is no level -1").size(), 1u);
    EXPECT_FALSE(this->engine().prefs().hasKey(Screen<TypeParam>::levelKey));
    EXPECT_FALSE(screen.loading_panel->activeSelf());
    // Long enough for a load to have taken over, so finding the same screen afterwards shows that
    // none was started.
    this->engine().runFrames(2);
    EXPECT_EQ(this->engine().findPath("/Screen"), &screen.object());
}

TYPED_TEST(LevelGridTest, APickIsStoredUnderAConfiguredKey) {
    TypeParam& screen = this->install(1);
    // Changed after the first frame, so the key must be read when the pick is made.
    screen.levelKey = "customLevel";
    screen.setLevel(1);
    EXPECT_EQ(this->engine().prefs().getInt("customLevel", -1), 1);
    EXPECT_FALSE(this->engine().prefs().hasKey(Screen<TypeParam>::levelKey));
}

// The level-mode screen asks for "MainMenu", which the catalogue carries as an alias.
TYPED_TEST(LevelGridTest, TheWayBackEndsInTheMainMenu) {
    TypeParam& screen = this->install(0);
    ASSERT_TRUE(screen.invoke("loadingscene", Arg{42}));
    EXPECT_TRUE(screen.loading_panel->activeSelf());
    this->engine().runFrames(2);
    EXPECT_EQ(this->engine().activeSceneName(), scenes::kMainMenu);
}

TYPED_TEST(LevelGridTest, AModeSceneThatCannotLoadPutsTheSelectionBack) {
    // Undoes the fixture's registration, so the mode's scene is unknown when the pick asks for it.
    this->engine().catalogue().clear();
    TypeParam& screen = this->install(2);
    screen.setLevel(1);
    // The load is refused within setLevel, so the panels are already back without a frame being
    // run.
    EXPECT_FALSE(screen.loading_panel->activeSelf());
    EXPECT_TRUE(screen.seletion_panel->activeSelf());
    EXPECT_EQ(
        this->startingWith("Loading screen: scene '" + std::string(Screen<TypeParam>::pickScene))
            .size(),
        1u);
}

}  // namespace
}  // namespace ts::test
