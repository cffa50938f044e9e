// The view of a ride in the game's own scenes: the camera chosen in the main menu's settings
// survives a relaunch, and every riding scene draws its ride from the side camera when that is
// chosen, from its rear camera otherwise; the ghost row of the same panel writes its setting.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "app/HeadlessLauncher.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/kit/Bicycle.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Content.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/menus/MainMenu.h"
#include "game/records/RideRecorder.h"
#include "game/save/PrefKeys.h"
#include "game/session/SideCamera.h"

namespace ts {
namespace {

namespace fs = std::filesystem;

// Runs one engine at a time on a data folder named after the process and the test, so tests
// running side by side do not share settings, while launches within one test do.
class RideView : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("trailspin-ride-view-" + std::to_string(::getpid()) + "-" +
               testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        // The engine goes before the folder that holds its stored data.
        engine.reset();
        fs::remove_all(dir);
    }
    // Starts the game on the data folder, keeping what earlier launches stored.
    void launch(const std::string& scene, const std::function<void(Engine&)>& prepare = {}) {
        // The old engine is closed before the new one is built. The assignment below would
        // otherwise keep both open on the same data folder while the new one starts.
        engine.reset();
        HeadlessLauncher::Settings s;
        s.dataDir = dir;
        s.contentDir = Content::defaultDir();
        s.start = scene;
        s.logToStdout = false;
        engine = HeadlessLauncher(s).launch(prepare);
    }
    Button& button(const char* path) {
        SceneObject* o = engine->findPath(path);
        EXPECT_NE(o, nullptr) << path;
        return *o->get<Button>();
    }
    std::string text(const char* path) { return engine->findPath(path)->get<Label>()->text; }

    fs::path dir;
    std::unique_ptr<Engine> engine;
};

TEST_F(RideView, EveryRidingSceneDrawsTheViewChosen) {
    // The shell's rear camera hangs under the bicycle, the others sit on a root object, so the
    // expected path is listed with the scene.
    const struct {
        const char* scene;
        const char* rear;
    } scenes[] = {{"LevelMode", "/CameraRig"},
                  {"ChallangeMode", "/CameraRig"},
                  {"AdventureMode", "/CameraRig"},
                  {"ShellGameplay", "/rigid_bike/Camera"}};
    // The rear round goes first because it leaves the setting unwritten. The folder is kept
    // between launches, so once the side round has stored 1, nothing here would bring the rear
    // view back.
    for (bool side : {false, true})
        for (const auto& s : scenes) {
            launch(s.scene, [&](Engine& e) {
                if (side) e.prefs().setInt(keys::RideCamera, 1);
            });
            // A second and a half at 60 frames a second, so the view is judged during the ride and
            // not at the moment of loading.
            engine->runFrames(90);
            const Camera* drawn = Camera::current(*engine);
            ASSERT_NE(drawn, nullptr) << s.scene;
            if (!side) {
                EXPECT_EQ(&drawn->object(), engine->findPath(s.rear)) << s.scene;
                continue;
            }
            ASSERT_NE(drawn->object().get<SideCamera>(), nullptr) << s.scene;
            // Beside the bicycle, square to the route where it rides.
            const Bicycle& bike = *engine->find(Bicycle::kBodyName)->get<Bicycle>();
            const Vec3 toCamera =
                drawn->object().transform().position() - bike.object().transform().position();
            // Height is dropped so that the angle to the route is measured on the ground plane.
            const Vec3 flat{toCamera.x, 0, toCamera.z};
            const Vec3 along = PhysicsWorld::of(*engine).route().tangent(bike.distance);
            EXPECT_GT(flat.length(), 4.f) << s.scene;
            // For unit vectors 0.8 is the cosine of about 37 degrees, so the camera must stand
            // further than that off the line of the route. The absolute value refuses a view from
            // straight ahead (1) as well as from straight behind (-1).
            EXPECT_LT(std::fabs(flat.normalized().dot(along)), 0.8f) << s.scene;
        }
}

TEST_F(RideView, TheCameraChosenInTheSettingsIsKeptForTheNextLaunch) {
    launch("MainMenu Scene");
    // One frame lets the scene start before its settings panel is opened, and another runs before
    // the label is read.
    engine->runFrame();
    engine->find("MenuController")->get<MainMenu>()->Setting();
    engine->runFrame();
    EXPECT_EQ(text("/Canvas/Settings/Camera/Text"), "Camera: behind");
    ASSERT_TRUE(button("/Canvas/Settings/Camera").click());
    EXPECT_EQ(text("/Canvas/Settings/Camera/Text"), "Camera: side");
    // The default of -1 tells a missing key from a stored 0.
    EXPECT_EQ(engine->prefs().getInt(keys::RideCamera, -1), 1);

    // A new engine on the same folder: the label can say side only if it was read from the stored
    // setting.
    launch("MainMenu Scene");
    engine->runFrame();
    engine->find("MenuController")->get<MainMenu>()->Setting();
    engine->runFrame();
    EXPECT_EQ(text("/Canvas/Settings/Camera/Text"), "Camera: side");
    // The riding scene has to follow the key that the menu wrote.
    launch("LevelMode");
    engine->runFrames(60);
    ASSERT_NE(Camera::current(*engine), nullptr);
    EXPECT_NE(Camera::current(*engine)->object().get<SideCamera>(), nullptr);

    // Clicked again, it goes back to the rear view.
    launch("MainMenu Scene");
    engine->runFrame();
    engine->find("MenuController")->get<MainMenu>()->Setting();
    engine->runFrame();
    ASSERT_TRUE(button("/Canvas/Settings/Camera").click());
    EXPECT_EQ(text("/Canvas/Settings/Camera/Text"), "Camera: behind");
    // Going back stores 0; a removed key would read as -1 here.
    EXPECT_EQ(engine->prefs().getInt(keys::RideCamera, -1), 0);
}

// This panel is opened by activating its object, without a menu method. Its row must write the
// same key as the main menu's row, or the two menus would disagree about the view.
TEST_F(RideView, TheShellsSettingsChooseTheSameCamera) {
    launch("ShellMenu");
    engine->runFrame();
    engine->findPath("/Canvas/Settings")->setActive(true);
    engine->runFrame();
    ASSERT_TRUE(button("/Canvas/Settings/Camera").click());
    EXPECT_EQ(text("/Canvas/Settings/Camera/Text"), "Camera: side");
    EXPECT_EQ(engine->prefs().getInt(keys::RideCamera, -1), 1);
}

// No setting is stored yet, so the first label shows the default. The two clicks then store 0 and
// 1.
TEST_F(RideView, TheGhostRowSwitchesGhostsOffAndOnAgain) {
    launch("MainMenu Scene");
    engine->runFrame();
    engine->find("MenuController")->get<MainMenu>()->Setting();
    engine->runFrame();
    EXPECT_EQ(text("/Canvas/Settings/Ghosts/Text"), "Ghosts: on");
    ASSERT_TRUE(button("/Canvas/Settings/Ghosts").click());
    EXPECT_EQ(text("/Canvas/Settings/Ghosts/Text"), "Ghosts: off");
    EXPECT_EQ(engine->prefs().getInt(RideRecorder::kGhostsKey, -1), 0);
    ASSERT_TRUE(button("/Canvas/Settings/Ghosts").click());
    EXPECT_EQ(text("/Canvas/Settings/Ghosts/Text"), "Ghosts: on");
    EXPECT_EQ(engine->prefs().getInt(RideRecorder::kGhostsKey, -1), 1);
}

}  // namespace
}  // namespace ts
