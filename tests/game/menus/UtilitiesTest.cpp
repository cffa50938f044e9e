// The three small utilities: the no-network panel, the log switch and the object shower.
#include "engine/scene/Camera.h"
#include "engine/services/App.h"
#include "engine/ui/Canvas.h"
#include "game/menus/Demo.h"
#include "game/menus/DisableLogs.h"
#include "game/menus/OnEnableDisable.h"
#include "tests/game/menus/MenuFixture.h"

namespace ts::test {
namespace {

// Changes what each component responds to, runs a frame where one is needed, and reads the outcome
// off the scene objects or the log. The network cases keep the component and its hidden panel in
// the menu scene, so another menu load builds another copy. The log cases build a bare Engine for
// each pass. The last fixture installs one object tree and switches its holder on and off, since
// activation is what its component answers to.
class DemoTest : public MenuTest {
  protected:
    DemoTest() {
        addGameCatalogue([](Engine& e, Roots& roots) {
            auto root = detached(e, "NoNetwork");
            Demo& demo = root->add<Demo>();
            demo.internetPanel = Ref<SceneObject>(&child(*root, "Panel", false));
            roots.push_back(std::move(root));
        });
        engine().app().setReachability(Reachability::LocalNetwork);
    }
    // Looks the panel up by path, so the menu must be loaded first. The second test has two
    // objects under this path and reads the panels through their components instead.
    bool panelShown() { return engine().findPath("/NoNetwork/Panel")->activeSelf(); }
};

TEST_F(DemoTest, FollowsTheNetworkWithinAFrame) {
    engine().loadScene(scenes::kMainMenu);
    // The rows go offline from both kinds of connection and come back to both, so a component that
    // knew only one of them would fail a row.
    const struct {
        Reachability network;
        bool panel;
    } steps[] = {{Reachability::LocalNetwork, false},
                 {Reachability::NotReachable, true},
                 {Reachability::CarrierData, false},
                 {Reachability::NotReachable, true},
                 {Reachability::LocalNetwork, false}};
    for (const auto& s : steps) {
        engine().app().setReachability(s.network);
        engine().runFrame();
        EXPECT_EQ(panelShown(), s.panel) << static_cast<int>(s.network);
    }
}

// No single-instance rule: each load adds a kept copy, the newest is the instance, all drive.
TEST_F(DemoTest, EveryCopySurvivesSceneChangesAndTheNewestIsTheInstance) {
    engine().loadScene(scenes::kMainMenu);
    engine().runFrame();
    engine().loadScene(scenes::kMainMenu);
    engine().runFrame();
    auto copies = engine().findComponents<Demo>(true);
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(Demo::instance(engine()).get(), copies[1]);
    engine().loadScene(scenes::kLevelMode);
    engine().app().setReachability(Reachability::NotReachable);
    engine().runFrame();
    for (Demo* d : engine().findComponents<Demo>(true)) EXPECT_TRUE(d->internetPanel->activeSelf());
}

TEST(DisableLogsTest, SwitchesTheLogOnceWhenItFirstRuns) {
    for (bool show : {false, true}) {
        Engine e;
        std::vector<std::string> lines;
        e.log().addSink([&](std::string_view l) { lines.emplace_back(l); });
        // The log starts in the opposite state to the one wanted, so the component has something
        // to change in both passes.
        e.log().setEnabled(!show);
        auto root = detached(e, "Logs");
        DisableLogs& switcher = root->add<DisableLogs>();
        switcher.ShowLogs = show;
        e.install(std::move(root));
        e.runFrame();
        e.log().info("Level locked");
        EXPECT_EQ(lines.size(), show ? 1u : 0u);
        switcher.ShowLogs = !show;  // no effect until a new one first runs
        e.runFrame();
        EXPECT_EQ(e.log().enabled(), show);
    }
}

class OnEnableDisableTest : public MenuTest {
  protected:
    OnEnableDisableTest() {
        auto root = detached(engine(), "World");
        camera = &child(*root, "SelectionCamera").add<Camera>();
        canvas = &child(*root, "UI").add<Canvas>();
        // Starts in camera mode so that the later change to overlay can be seen.
        canvas->renderMode = Canvas::RenderMode::Camera;
        guns = &child(*root, "Guns", false);
        // The holder starts inactive: its component is first enabled by the test, after the three
        // references below are set.
        holder = &child(*root, "Holder", false);
        OnEnableDisable& c = holder->add<OnEnableDisable>();
        c.Guns = Ref<SceneObject>(guns);
        c.canvas = Ref<Canvas>(canvas);
        c.SelectionCamera = Ref<Camera>(camera);
        engine().install(std::move(root));
    }
    Camera* camera = nullptr;
    Canvas* canvas = nullptr;
    SceneObject* guns = nullptr;
    SceneObject* holder = nullptr;
};

TEST_F(OnEnableDisableTest, ShowsGunsWhileActiveAndKeepsTheCanvasAnOverlay) {
    holder->setActive(true);
    EXPECT_TRUE(guns->activeSelf());
    EXPECT_EQ(canvas->renderMode, Canvas::RenderMode::Overlay);
    EXPECT_EQ(canvas->camera.get(), camera);
    // Put back to camera mode, so the last check passes only if switching the holder off sets the
    // overlay again.
    canvas->renderMode = Canvas::RenderMode::Camera;
    holder->setActive(false);
    EXPECT_FALSE(guns->activeSelf());
    EXPECT_EQ(canvas->renderMode, Canvas::RenderMode::Overlay);
}

TEST_F(OnEnableDisableTest, UnloadingTheSceneWhileActiveIsHarmless) {
    holder->setActive(true);
    // Guns, canvas and camera hang under the same root as the holder, so the component is torn
    // down together with the objects it refers to.
    engine().destroy(*engine().findPath("/World"));
    engine().runFrame();
    EXPECT_EQ(engine().findPath("/World"), nullptr);
}

}  // namespace
}  // namespace ts::test
