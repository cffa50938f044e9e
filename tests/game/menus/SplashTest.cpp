// The splash and the one-button way home: the menu (build index 1) after 3 s of scaled time.
#include "engine/ui/Image.h"
#include "game/menus/SceneLoad.h"
#include "game/menus/Splash.h"
#include "tests/game/menus/MenuFixture.h"

namespace ts::test {
namespace {

class SplashTest : public MenuTest {
  protected:
    SplashTest() {
        addGameCatalogue();
        addScene("Splash Scene", 7, [this](Engine& e, Roots& roots) {
            auto root = detached(e, "Splash");
            Image& image = child(*root, "Picture").add<Image>();
            Splash& splash = root->add<Splash>();
            splash.SplashImage = Ref<Image>(&image);
            splash.splashSprite = SpriteRef{"splash_art"};
            picture = &image;
            roots.push_back(std::move(root));
        });
        engine().loadScene("Splash Scene");
    }
    /// Frames of 1/60 s until the menu is the active scene, at most `limit`.
    int framesUntilMenu(int limit) {
        for (int f = 1; f <= limit; ++f) {
            engine().runFrame();
            if (engine().activeSceneIndex() == scenes::kMainMenuIndex) return f;
        }
        return -1;
    }
    Image* picture = nullptr;
};

TEST_F(SplashTest, ShowsItsPictureBeforeTheFirstFrameIsDrawn) {
    EXPECT_TRUE(picture->sprite.empty());
    engine().runFrame();
    EXPECT_EQ(engine().activeSceneName(), "Splash Scene");
    EXPECT_EQ(picture->sprite.name, "splash_art");
}

// The wait starts in the splash's first frame; 3 s later, at 60 frames a second, is 180 frames on.
TEST_F(SplashTest, ReachesTheMenuAfterThreeSecondsOfScaledTime) {
    EXPECT_EQ(framesUntilMenu(400), 1 + 180);
    EXPECT_EQ(engine().activeSceneName(), scenes::kMainMenu);
}

TEST_F(SplashTest, TheWaitCountsScaledTime) {
    engine().clock().setTimeScale(0.5);
    EXPECT_EQ(framesUntilMenu(400), 1 + 360);
}

TEST_F(SplashTest, AFrozenClockHoldsTheSplash) {
    engine().clock().setTimeScale(0);
    EXPECT_EQ(framesUntilMenu(600), -1);
    EXPECT_EQ(engine().activeSceneName(), "Splash Scene");
}

TEST_F(SplashTest, SceneLoadTakesAButtonHomeByBuildIndex) {
    auto root = detached(engine(), "Home");
    SceneLoad& home = root->add<SceneLoad>();
    engine().install(std::move(root));
    ASSERT_TRUE(home.invoke("LoadScene"));
    EXPECT_EQ(engine().activeSceneIndex(), scenes::kMainMenuIndex);
}

}  // namespace
}  // namespace ts::test
