// The four bicycles as the game's content gives them: every riding scene rides each one with the
// numbers the menu's bars show for it, and none is better than another at everything the bars
// show, while each one for sale beats the free one at something.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>

#include "FreshLauncher.h"
#include "app/HeadlessLauncher.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/kit/BicycleModel.h"
#include "engine/scene/Content.h"

namespace ts {
namespace {

namespace fs = std::filesystem;

class BicycleLineup : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("trailspin-lineup-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::unique_ptr<Engine> launch(const std::string& scene) {
        HeadlessLauncher l = freshLauncher(dir, scene);
        return l.launch();
    }
    static const BicycleModel* model(Engine& e, const std::string& path) {
        const SceneObject* o = e.findPath(path);
        return o ? o->get<BicycleModel>() : nullptr;
    }

    fs::path dir;
};

TEST_F(BicycleLineup, EveryRidingSceneRidesTheBicyclesTheMenuShows) {
    auto menu = launch("MainMenu Scene");
    for (const char* scene : {"LevelMode", "ChallangeMode", "AdventureMode"}) {
        auto ride = launch(scene);
        for (int i = 0; i < 4; ++i) {
            const BicycleModel* shown = model(*menu, "/VehicleDisplay/Bike" + std::to_string(i));
            const BicycleModel* ridden =
                model(*ride, "/rigid_bike/Frames/Frame" + std::to_string(i));
            ASSERT_NE(shown, nullptr);
            ASSERT_NE(ridden, nullptr) << scene;
            EXPECT_EQ(ridden->topSpeed, shown->topSpeed) << scene << ", bicycle " << i;
            EXPECT_TRUE(ridden->tuning == shown->tuning) << scene << ", bicycle " << i;
        }
    }
}

// Of any two bicycles each is visibly ahead of the other at some bar: none is a plain upgrade
// (so each one for sale beats the free one at something, and is beaten by it at something).
TEST_F(BicycleLineup, OfAnyTwoEachIsAheadOfTheOtherAtSomething) {
    auto menu = launch("MainMenu Scene");
    std::array<std::array<float, 3>, 4> bars{};
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const BicycleModel* m = model(*menu, "/VehicleDisplay/Bike" + std::to_string(i));
        ASSERT_NE(m, nullptr);
        bars[i] = {m->speedRating(), m->gripRating(), m->jumpRating()};
    }
    for (std::size_t a = 0; a < bars.size(); ++a)
        for (std::size_t b = 0; b < bars.size(); ++b) {
            bool ahead = false;
            for (std::size_t k = 0; k < 3; ++k) ahead = ahead || bars[a][k] > bars[b][k] + 0.05f;
            if (a != b) {
                EXPECT_TRUE(ahead) << "bicycle " << a << " is nowhere ahead of " << b;
            }
        }
}

}  // namespace
}  // namespace ts
