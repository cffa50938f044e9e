/*
 * Checks the loudness formula of landings by itself, then the loops and one-shot clips of a
 * bicycle that really rides. The fixture adds the sounds to the bicycle, names each clip and runs
 * a frame, so a test can steer through the hub and then ask the audio side what is sounding. Loops
 * are judged by the volume of their child source, one-shots by clip name.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "FlatTrackRide.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/kit/Bicycle.h"
#include "engine/kit/ControlHub.h"
#include "engine/kit/RideSounds.h"
#include "engine/physics/Track.h"

namespace ts {
namespace {

// A bicycle on a flat track with its sounds.
class Sounding : public FlatTrackRide {
  protected:
    Sounding() {
        sounds = &bicycleObject().add<RideSounds>();
        // The names are what played() reads back, so each clip needs its own; equal names would
        // make a crash indistinguishable from a landing.
        sounds->crash.name = "crash";
        sounds->landing.name = "landing";
        sounds->skid.name = "skid";
        sounds->stunt.name = "stunt";
        sounds->pedalling.name = "pedalling";
        sounds->freewheel.name = "freewheel";
        engine.runFrame();
    }
    // Names come in the order in which the audio lists them, which lets a test take the last one
    // as the newest.
    std::vector<std::string> played() {
        std::vector<std::string> names;
        for (const auto& s : Audio::of(engine).sounding()) names.push_back(s.clip.name);
        return names;
    }
    float loop(const char* name) {
        return bike->object().findChild(name)->get<AudioSource>()->volume;
    }

    RideSounds* sounds;
};

TEST(RideSoundVolume, ALandingIsAsLoudAsItWasHard) {
    EXPECT_EQ(RideSounds::landingVolume(0.5f), 0) << "a hop makes no sound";
    EXPECT_GT(RideSounds::landingVolume(4), RideSounds::landingVolume(2));
    EXPECT_EQ(RideSounds::landingVolume(30), 1);
    // A NaN speed must give silence and not a NaN volume.
    EXPECT_EQ(RideSounds::landingVolume(std::numeric_limits<float>::quiet_NaN()), 0);
}

TEST_F(Sounding, TheLoopsFollowThePedalAndTheEventsPlayTheirClips) {
    hub->vertical = 1;
    engine.runFrames(100);
    EXPECT_GT(loop("Pedalling"), 0);
    EXPECT_EQ(loop("Freewheel"), 0);
    hub->vertical = 0;
    engine.runFrames(10);
    EXPECT_EQ(loop("Pedalling"), 0);
    EXPECT_GT(loop("Freewheel"), 0) << "rolling without pedalling: the freewheel ticks";

    // Dropped from 4 m: a landing worth hearing.
    bike->object().transform().setPosition(bike->object().transform().position() + Vec3{0, 4, 0});
    engine.runFrames(80);
    const auto names = played();
    EXPECT_NE(std::find(names.begin(), names.end(), "landing"), names.end());
    bike->onCrash.invoke();
    EXPECT_EQ(played().back(), "crash");
}

}  // namespace
}  // namespace ts
