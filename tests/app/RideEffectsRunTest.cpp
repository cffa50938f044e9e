// The ride's effects are looks only: the riding bot's ride through a real level, drawn frame by
// frame with its dust, sparkles, confetti and shakes and the scene's own particle effects (the
// pick-ups' shimmer, the finish's celebration), goes exactly as the same ride with every effect
// taken out, pose for pose.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "FreshLauncher.h"
#include "app/AutoplayRide.h"
#include "app/AutoplayTarget.h"
#include "app/HeadlessLauncher.h"
#include "engine/core/Engine.h"
#include "engine/kit/Bicycle.h"
#include "engine/kit/RideEffects.h"
#include "engine/kit/RidingBot.h"
#include "engine/render/ScenePass.h"
#include "engine/scene/CameraShake.h"
#include "engine/scene/Content.h"
#include "engine/scene/Particles.h"

namespace ts {
namespace {

namespace fs = std::filesystem;

struct Trace {
    std::vector<float> poses;
    std::uint64_t particles = 0;
    /// Frames in which particles of the scene's own effects flew.
    int effectFrames = 0;
    float hardestShake = 0;
    int crashes = 0;
    AutoplayRide::Outcome outcome = AutoplayRide::Outcome::Riding;
};

class RideEffectsRun : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("trailspin-effects-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    Trace ride(const AutoplayTarget& target, bool effects) {
        HeadlessLauncher l = freshLauncher(dir, target.mode);
        auto engine = l.launch([&](Engine& e) {
            target.pickLevel(e.prefs());
            AutoplayRide::start(e);
        });
        if (!effects) {
            Particles::of(*engine).setEnabled(false);
            for (RideEffects* fx : engine->findComponents<RideEffects>(true)) engine->destroy(*fx);
        }
        AutoplayRide* bot = AutoplayRide::find(*engine);
        ScenePass pass(nullptr);
        Trace t;
        for (int i = 0; i < 60 * 60 && bot->outcome() == AutoplayRide::Outcome::Riding; ++i) {
            engine->runFrame();
            // Drawn every few frames: the drawing, too, must leave the ride alone.
            if (effects && i % 3 == 0) {
                pass.build(*engine, 640, 360);
            }
            if (effects) {
                t.hardestShake = std::max(t.hardestShake, CameraShake::of(*engine).strength());
                const auto slots = Particles::of(*engine).slots();
                t.effectFrames += std::any_of(slots.begin(), slots.end(), [](const auto& p) {
                    return p.alive && p.source != 0;
                });
            }
            const Bicycle* bike = engine->find(Bicycle::kBodyName)->get<Bicycle>();
            const Transform& pose = bike->transform();
            const Quat r = pose.rotation();
            t.poses.insert(t.poses.end(), {pose.position().x, pose.position().y, pose.position().z,
                                           r.w, r.x, r.y, r.z, bike->speed});
            t.crashes = bike->crashes;
        }
        t.particles = Particles::of(*engine).emitted();
        t.outcome = bot->outcome();
        return t;
    }

    fs::path dir;
};

TEST_F(RideEffectsRun, ARideGoesTheSameWithAndWithoutItsEffects) {
    for (const AutoplayTarget& target :
         {AutoplayTarget{"ChallangeMode", 6}, AutoplayTarget{"AdventureMode", 0}}) {
        SCOPED_TRACE(target.name());
        const Trace with = ride(target, true), without = ride(target, false);
        EXPECT_GT(with.particles, 50u) << "the ride raised dust and sparkles";
        EXPECT_GT(with.hardestShake, 0) << "and shook the view";
        EXPECT_GT(with.effectFrames, 0) << "and played the scene's effects";
        EXPECT_EQ(without.particles, 0u);
        EXPECT_EQ(with.outcome, AutoplayRide::Outcome::Completed);
        EXPECT_EQ(with.outcome, without.outcome);
        EXPECT_EQ(with.crashes, without.crashes);
        ASSERT_EQ(with.poses.size(), without.poses.size());
        EXPECT_TRUE(with.poses == without.poses) << "every frame's pose, bit for bit";
    }
}

}  // namespace
}  // namespace ts
