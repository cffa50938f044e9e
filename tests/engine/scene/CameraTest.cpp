/*
 * Checks which camera an engine picks as the current one by switching the candidates off one after
 * another, until none is left and the answer is null.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Camera.h"

namespace ts {
namespace {

TEST(Camera, TheActiveCameraOfTheHighestDepthIsDrawnFirstInSceneOrderOnTies) {
    Engine engine;
    EXPECT_EQ(Camera::current(engine), nullptr);
    Camera& riding = engine.createObject("Riding").add<Camera>();
    Camera& chase = engine.createObject("Chase").add<Camera>();
    SceneObject& cutObject = engine.createObject("CutScene");
    Camera& cut = cutObject.add<Camera>();
    cut.depth = 1;
    engine.runFrame();

    EXPECT_EQ(Camera::current(engine), &cut);
    // Riding and Chase both keep the default depth, so the one created first wins once the camera
    // of depth 1 is gone.
    cutObject.setActive(false);
    EXPECT_EQ(Camera::current(engine), &riding);
    riding.setEnabled(false);
    EXPECT_EQ(Camera::current(engine), &chase);
    chase.object().setActive(false);
    EXPECT_EQ(Camera::current(engine), nullptr);
}

}  // namespace
}  // namespace ts
