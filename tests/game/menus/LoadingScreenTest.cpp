// The loading screen: panels switched at once, the raw progress as whole percent each frame,
// and a load that cannot happen putting the selection panel back with one log line.
#include <functional>
#include <limits>
#include <stdexcept>

#include "engine/core/SceneCatalogue.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/menus/LoadingScreen.h"
#include "tests/game/menus/MenuFixture.h"

namespace ts::test {
namespace {

TEST(LoadingScreenText, IsTruncatedWholePercent) {
    const struct {
        float progress;
        const char* text;
    } cases[] = {
        {0.f, "0%"},     {0.57f, "57%"},
        {0.899f, "89%"}, {0.9f, "90%"},
        {0.999f, "99%"}, {1.f, "100%"},
        {0.005f, "0%"},  {-0.5f, "0%"},
        {7.f, "100%"},   {std::numeric_limits<float>::quiet_NaN(), "0%"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LoadingScreen::progressText(c.progress), c.text) << c.progress;
}

class Owner : public Component {};

class LateProbe : public Component {
  public:
    std::function<void()> fn;

  protected:
    void onLateFrame() override { fn(); }
};

class LoadingScreenTest : public MenuTest {
  protected:
    LoadingScreenTest() {
        addScene("Target", -1, [this](Engine& e, Roots& roots) {
            if (breakTarget) throw SceneLoadError("Target.json: broken on purpose");
            roots.push_back(detached(e, "Arrived"));
        });
        auto root = detached(engine(), "Screen");
        owner = &root->add<Owner>();
        panels.loading_panel = Ref<SceneObject>(&child(*root, "Loading", false));
        panels.seletion_panel = Ref<SceneObject>(&child(*root, "Selection"));
        panels.loading_Text = Ref<Label>(&child(*root, "Percent").add<Label>());
        engine().install(std::move(root));
    }
    void start(std::string scene) {
        owner->startRoutine(LoadingScreen::run(engine(), std::move(scene), panels));
    }
    bool loadingShown() const { return panels.loading_panel->activeSelf(); }
    bool selectionShown() const { return panels.seletion_panel->activeSelf(); }
    const std::string& label() const { return panels.loading_Text->text; }
    std::vector<std::string> giveUps() const { return startingWith("Loading screen: "); }

    bool breakTarget = false;
    Owner* owner = nullptr;
    LoadingScreen::Panels panels;
};

TEST_F(LoadingScreenTest, SwitchesThePanelsAndShowsTheFirstLabelAtOnce) {
    start("Target");
    EXPECT_TRUE(loadingShown());
    EXPECT_FALSE(selectionShown());
    EXPECT_EQ(label(), "0%");
}

// The label the routine wrote, read after each frame's routine pass (before any take-over).
TEST_F(LoadingScreenTest, ShowsTheRawProgressEachFrameUntilTheSceneTakesOver) {
    std::vector<std::string> seen;
    engine().findPath("/Screen")->add<LateProbe>().fn = [&] { seen.push_back(label()); };
    start("Target");
    engine().runFrame();  // the scene is built at the end of this frame
    ASSERT_EQ(engine().activeSceneName(), "");
    LoadingScreen::current(engine())->progress = 0.57f;
    engine().runFrame();  // takes over at the end of this frame
    EXPECT_EQ(seen, (std::vector<std::string>{"0%", "57%"}));
    EXPECT_EQ(engine().activeSceneName(), "Target");
    EXPECT_TRUE(LoadingScreen::current(engine())->isDone);
    EXPECT_TRUE(giveUps().empty());
}

// The loading panel's bar follows the same progress; the panel's other pictures stay as they are.
TEST_F(LoadingScreenTest, FillsTheLoadingPanelsBar) {
    SceneObject& loading = *panels.loading_panel;
    Image& backdrop = loading.add<Image>();
    Image& bar = child(child(loading, "Bar"), "Fill").add<Image>();
    bar.fillMethod = Image::FillMethod::horizontal;
    bar.fillAmount = 0;
    start("Target");
    engine().runFrame();
    LoadingScreen::current(engine())->progress = 0.57f;
    // Read while the panel still stands: the load replaces it at the end of the frame.
    float seen = -1, backdropSeen = -1;
    engine().findPath("/Screen")->add<LateProbe>().fn = [&] {
        seen = bar.fillAmount;
        backdropSeen = backdrop.fillAmount;
    };
    engine().runFrame();
    EXPECT_FLOAT_EQ(seen, 0.57f);
    EXPECT_FLOAT_EQ(backdropSeen, 1) << "a picture that is no bar keeps its fill";
}

TEST_F(LoadingScreenTest, AnUnknownSceneLeavesThePlayerOnTheSelectionPanel) {
    start("Nowhere");
    EXPECT_FALSE(loadingShown());
    EXPECT_TRUE(selectionShown());
    ASSERT_EQ(giveUps().size(), 1u);
    EXPECT_NE(giveUps()[0].find("'Nowhere'"), std::string::npos);
    engine().runFrames(3);
    EXPECT_EQ(giveUps().size(), 1u);
}

TEST_F(LoadingScreenTest, ASceneThatFailsToBuildPutsTheSelectionPanelBack) {
    breakTarget = true;
    start("Target");
    EXPECT_TRUE(loadingShown());
    engine().runFrame();  // the build fails at the end of this frame
    engine().runFrame();  // the routine sees it
    EXPECT_FALSE(loadingShown());
    EXPECT_TRUE(selectionShown());
    ASSERT_EQ(giveUps().size(), 1u);
    EXPECT_NE(giveUps()[0].find("broken on purpose"), std::string::npos);
    EXPECT_EQ(engine().findPath("/Screen"), &owner->object());
}

// Two picks in one frame: the first load is replaced by the second, whose screen stays up.
TEST_F(LoadingScreenTest, AReplacedLoadGivesWayQuietly) {
    start("Target");
    start("Target");
    engine().runFrames(2);
    EXPECT_EQ(engine().activeSceneName(), "Target");
    EXPECT_TRUE(giveUps().empty());
}

TEST_F(LoadingScreenTest, EndsWithItsOwner) {
    start("Target");
    engine().destroy(owner->object());
    engine().runFrames(3);
    EXPECT_EQ(engine().activeSceneName(), "Target");  // the load itself goes on
}

}  // namespace
}  // namespace ts::test
