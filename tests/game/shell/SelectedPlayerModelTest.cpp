// The shell's ride draws its bicycle and rider as the kit's models, and the rider is the player
// chosen in the shell's selection store.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/HeadlessLauncher.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/kit/BicycleLook.h"
#include "engine/kit/RiderLook.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/Content.h"
#include "engine/ui/Shape.h"
#include "game/save/PrefKeys.h"
#include "game/shell/SelectedPlayerModel.h"
#include "tests/engine/prefs/StoreTestFiles.h"

namespace ts {
namespace {

// Launches the real ShellGameplay scene without a display and keeps its log. The log sink holds a
// pointer to this object, so a ShellRide must stay where it was built for as long as its engine
// lives.
struct ShellRide {
    TempDir dir;
    std::vector<std::string> log;
    // Declared last and so destroyed first, while the log its sink writes to and the data folder
    // still exist.
    std::unique_ptr<Engine> engine;

    // `chosen`: what the selection store stored, if it ever stored a choice.
    explicit ShellRide(std::optional<int> chosen) {
        HeadlessLauncher::Settings s;
        s.dataDir = dir.path();
        s.contentDir = Content::defaultDir();
        s.start = "ShellGameplay";
        s.logToStdout = false;
        HeadlessLauncher l(s);
        // The sink and the stored choice go in through the launch callback, so both are in place
        // before the rider is picked and a complaint about the choice is caught.
        engine = l.launch([&](Engine& e) {
            e.log().addSink([this](std::string_view line) { log.emplace_back(line); });
            if (chosen) e.prefs().setInt(keys::currentSelectedPlayer, *chosen);
        });
        engine->runFrame();
    }
    // Dereferences the lookup directly, so the scene must have a top-level object named
    // rigid_bike.
    SceneObject& bicycle() const { return *engine->findPath("/rigid_bike"); }
};

TEST(SelectedPlayerModel, TheShellRidesTheModelsWithTheChosenRider) {
    // Players 0, 2 and 3 get their own body. An absent choice quietly gives Body0, while 9 and -1
    // also give Body0 but must leave a log line.
    const struct {
        std::optional<int> chosen;
        const char* rides;
        bool said;
    } cases[] = {
        {std::nullopt, "Body0", false},
        {0, "Body0", false},
        {2, "Body2", false},
        {3, "Body3", false},
        {9, "Body0", true},
        {-1, "Body0", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen ? std::to_string(*c.chosen) : "never chosen");
        // A new engine and data folder for each row, so a choice stored by one row cannot leak
        // into the next.
        ShellRide ride(c.chosen);
        std::vector<RiderLook*> riders;
        ride.bicycle().collectInChildren(riders);
        ASSERT_EQ(riders.size(), 1u) << "one rider rides";
        EXPECT_EQ(riders[0]->object().name(), c.rides);
        std::vector<BicycleLook*> bicycles;
        ride.bicycle().collectInChildren(bicycles);
        ASSERT_EQ(bicycles.size(), 1u);
        EXPECT_EQ(riders[0]->bicycle.get(), &bicycles[0]->object()) << "on the shell's bicycle";
        std::vector<Shape*> boxes;
        ride.bicycle().collectInChildren(boxes, true);
        EXPECT_TRUE(boxes.empty()) << "no placeholder shapes are left on the bicycle";
        // Searches within each line, so text before the message or the player number after it does
        // not matter.
        const bool said = std::any_of(ride.log.begin(), ride.log.end(), [](const std::string& l) {
            return l.find("SelectedPlayerModel: no rider model for player") != std::string::npos;
        });
        EXPECT_EQ(said, c.said);
    }
}

}  // namespace
}  // namespace ts
