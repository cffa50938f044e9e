/*
 * Checks the direction switch by driving a reverse component in a bare Engine built by the
 * fixture, with four plain objects standing for its buttons and pictures. Operations are called by
 * name or directly and change the flag and the visible objects at once. The bicycles receive the
 * flag when a frame runs, so tests about them call runFrame before looking. The two Bicycle
 * objects exist in each test but reach the switch when a test fills bicycle_Code.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/kit/Bicycle.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/session/reverse.h"

namespace ts {
namespace {

class DirectionToggle : public ::testing::Test {
  protected:
    DirectionToggle() {
        SceneObject& ui = engine.createObject("Controls");
        button1 = &engine.createObject("Button1", &ui);
        button2 = &engine.createObject("Button2", &ui);
        image1 = &engine.createObject("Image1", &ui);
        image2 = &engine.createObject("Image2", &ui);
        toggle = &ui.add<reverse>();
        toggle->button1 = button1;
        toggle->button2 = button2;
        toggle->image1 = image1;
        toggle->image2 = image2;
        for (const char* n : {"BikeA", "BikeB"})
            bikes.push_back(&engine.createObject(n).add<Bicycle>());
    }
    /// Which of button1, button2, image1, image2 show, as "1001".
    std::string shown() const {
        std::string s;
        for (SceneObject* o : {button1, button2, image1, image2}) s += o->activeSelf() ? '1' : '0';
        return s;
    }

    Engine engine;
    SceneObject *button1, *button2, *image1, *image2;
    reverse* toggle;
    std::vector<Bicycle*> bikes;
};

TEST_F(DirectionToggle, OperationsSetTheFlagAndTheVisibleButtonAndPicture) {
    // Each row lists operations run in order, then the flag and visibility expected after the last
    // one. The repeated forward row shows that a second call is not a toggle.
    const struct {
        std::vector<const char*> ops;
        bool revers;
        const char* shown;  // button1 button2 image1 image2
    } cases[] = {
        {{"forward"}, true, "0110"},
        {{"forward", "forward"}, true, "0110"},
        {{"backward"}, false, "1001"},
        {{"forward", "backward"}, false, "1001"},
        {{"backward", "forward"}, true, "0110"},
    };
    for (const auto& c : cases) {
        // Starting from the opposite of the expected flag means a row passes because an operation
        // wrote it: {"forward"} starts at false and must end at true.
        toggle->Revers = !c.revers;
        for (const char* op : c.ops) ASSERT_TRUE(toggle->invoke(op)) << op;
        EXPECT_EQ(toggle->Revers, c.revers);
        EXPECT_EQ(shown(), c.shown);
    }
}

TEST_F(DirectionToggle, HandsTheFlagToEveryBicycleEachFrameEvenWhenTimeStandsStill) {
    toggle->bicycle_Code = {bikes[0], bikes[1]};
    // A time scale of 0 stops scaled time, so the flag has to travel by the frame itself and not
    // by elapsed seconds.
    engine.clock().setTimeScale(0);
    toggle->forward();
    EXPECT_FALSE(bikes[0]->reversed) << "the bicycles take the flag at the next frame";
    engine.runFrame();
    EXPECT_TRUE(bikes[0]->reversed);
    EXPECT_TRUE(bikes[1]->reversed);
    bikes[1]->reversed = false;  // any other change lasts until the next frame
    engine.runFrame();
    EXPECT_TRUE(bikes[1]->reversed);
}

TEST_F(DirectionToggle, WithoutBicyclesStillSwitchesTheButtons) {
    toggle->forward();
    engine.runFrame();
    EXPECT_EQ(shown(), "0110");
    // bicycle_Code was not filled here, so a bicycle that merely exists in the engine stays
    // untouched.
    EXPECT_FALSE(bikes[0]->reversed);
}

}  // namespace
}  // namespace ts
