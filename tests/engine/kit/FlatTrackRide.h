#pragma once

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/kit/Bicycle.h"
#include "engine/kit/ControlHub.h"
#include "engine/physics/Track.h"

namespace ts {

// A bicycle standing on a long flat track with the control hub it reads; every frame is one
// 0.02 s physics step. Fixtures add what they test to `bicycleObject()` before running frames.
class FlatTrackRide : public ::testing::Test {
  protected:
    FlatTrackRide() : engine(options()) {
        hub = &engine.createObject(ControlHub::kObjectName).add<ControlHub>();
        Track& t = engine.createObject("Track").add<Track>();
        t.drawn = false;
        t.profile = {{-100, 0}, {600, 0}};
        SceneObject& o = engine.createObject(Bicycle::kBodyName);
        o.setTag(Bicycle::kBodyTag);
        bike = &o.add<Bicycle>();
    }
    static Engine::Options options() {
        Engine::Options o;
        o.realDelta = 0.02;
        return o;
    }
    SceneObject& bicycleObject() { return bike->object(); }

    Engine engine;
    ControlHub* hub;
    Bicycle* bike;
};

}  // namespace ts
