// The record ghost wears the riding bicycle's looks the ride was ridden with, or those shown now
// when the ride does not say, stays see-through, and leans as the recorded rider did.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/kit/BicycleLook.h"
#include "engine/kit/RiderLook.h"
#include "game/records/RideGhost.h"

namespace ts {
namespace {

// Builds a small riding scene by hand and checks what the ghost takes over from it. The live
// bicycle has three frames and two rider bodies, with one of each active, and the ghost has one
// look of each kind that dress fills in and pose moves. The engine is declared first because the
// members after it are created from it, in order of declaration.
struct Riders {
    Engine engine;
    SceneObject& bike = engine.createObject("rigid_bike");
    SceneObject& frames = engine.createObject("Frames", &bike);
    SceneObject& seat = engine.createObject("Rider", &bike);
    std::vector<BicycleLook*> bicycles;
    std::vector<RiderLook*> riders;

    SceneObject& ghostObject = engine.createObject("Ghost");
    RideGhost& ghost = ghostObject.add<RideGhost>();
    BicycleLook& ghostBicycle = engine.createObject("Frame", &ghostObject).add<BicycleLook>();
    RiderLook& ghostRider = engine.createObject("Rider", &ghostObject).add<RiderLook>();

    Riders() {
        using B = BicycleLook::Style;
        using R = RiderLook::Style;
        const std::pair<B, Color> kBicycles[] = {
            {B::road, {1, 1, 1, 1}}, {B::mountain, {1, 0.5f, 0, 1}}, {B::bmx, {0, 0.7f, 1, 1}}};
        for (const auto& [style, color] : kBicycles) {
            SceneObject& o = engine.createObject("Frame", &frames);
            BicycleLook& l = o.add<BicycleLook>();
            l.style = style;
            l.color = color;
            // The active frame is the one at position 1, so code that just took the first frame
            // would not pass.
            o.setActive(style == B::mountain);
            bicycles.push_back(&l);
        }
        for (const auto& [style, shirt] :
             {std::pair{R::racer, Color{0, 0, 1, 1}}, std::pair{R::cruiser, Color{0, 1, 0, 1}}}) {
            SceneObject& o = engine.createObject("Body", &seat);
            RiderLook& l = o.add<RiderLook>();
            l.style = style;
            l.shirt = shirt;
            // The live riders sit on a different bicycle from the ghost's, so a dress that copied
            // this reference along with the style and shirt would be caught.
            l.bicycle = &frames;
            o.setActive(style == R::racer);
            riders.push_back(&l);
        }
        ghost.bicycle = &bike;
        ghostBicycle.translucency = ghostRider.translucency = 0.55f;
        ghostRider.bicycle = &ghostBicycle.object();
    }
};

TEST(RideGhost, WearsTheLooksTheRideWasRiddenWithOrThoseShownNow) {
    Riders r;
    const RideGhost::Looks shown = RideGhost::shownLooks(r.bike);
    EXPECT_EQ(shown.bicycle, 1);
    EXPECT_EQ(shown.rider, 0);
    const struct {
        RideGhost::Looks ridden;
        int bicycle, rider;
    } cases[] = {
        {{2, 1}, 2, 1},
        {{0, 0}, 0, 0},
        {{RideFile::kUnknownLook, RideFile::kUnknownLook}, 1, 0},
        {{3, 9}, 1, 0},  // positions the scene has no look at any more
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ridden.bicycle << "," << c.ridden.rider);
        // One ghost is dressed for all the cases in turn. The unknown looks come after {0, 0} and
        // must give bicycle 1, so looks left over from the case before would fail.
        r.ghost.dress(c.ridden);
        const BicycleLook& worn = *r.bicycles[static_cast<std::size_t>(c.bicycle)];
        EXPECT_EQ(r.ghostBicycle.style, worn.style);
        EXPECT_TRUE(r.ghostBicycle.color == worn.color);
        const RiderLook& sat = *r.riders[static_cast<std::size_t>(c.rider)];
        EXPECT_EQ(r.ghostRider.style, sat.style);
        EXPECT_TRUE(r.ghostRider.shirt == sat.shirt);
        // Still a ghost, on its own bicycle.
        EXPECT_EQ(r.ghostBicycle.translucency, 0.55f);
        EXPECT_EQ(r.ghostRider.translucency, 0.55f);
        EXPECT_EQ(r.ghostRider.bicycle.get(), &r.ghostBicycle.object());
    }
}

// How far forward of the saddle the rider's parts lie on average, along the bicycle.
float reachForward(const RiderLook& rider, const BicycleLook& bike) {
    std::vector<ModelPart> parts;
    rider.addParts(parts);
    float sum = 0;
    for (const ModelPart& p : parts)
        sum += (p.position - bike.saddle()).dot(bike.transform().forward());
    // A rider without parts would give 0 / 0, which is NaN, and the comparison in the test below
    // would then fail.
    return sum / static_cast<float>(parts.size());
}

TEST(RideGhost, StandsAtTheRecordedPoseAndLeansAsItsRiderDid) {
    Riders r;
    r.ghost.dress({});
    RideFile::Step step;
    step.position = {3, 1.5f, 40};
    step.rotation = Quat::fromEuler({-5, 20, 0});
    float reach[2] = {};
    for (int i = 0; i < 2; ++i) {
        step.horizontal = i == 0 ? -1.f : 1.f;
        r.ghost.pose(step);
        // The pose is held for 60 frames before the reach is measured, so a lean that builds up
        // over several frames has time to show.
        r.engine.runFrames(60);
        EXPECT_EQ(r.ghostObject.transform().position(), step.position);
        EXPECT_EQ(r.ghostRider.leanInput, step.horizontal);
        reach[i] = reachForward(r.ghostRider, r.ghostBicycle);
    }
    // Both reaches are measured from the saddle along the bicycle's own forward axis, so the
    // ghost's place and heading cancel out and the lean is what differs.
    EXPECT_GT(reach[1], reach[0] + 0.05f) << "leaning forward brings the rider over the bars";
}

}  // namespace
}  // namespace ts
