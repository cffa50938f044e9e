// A save that fails in the middle of a run ends it with a message and its own exit code, while
// whatever went wrong before the frames is left to the caller.
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

#include "app/RunSetup.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PreferenceStore.h"

namespace ts::test {
namespace {

class SavesEveryFrame : public Component {
  protected:
    void onFrame() override {
        throw PreferenceStoreError("prefs.sqlite: database or disk is full");
    }
};

TEST(RunSavingFrames, ASaveErrorInAFrameEndsTheRunWithItsCode) {
    Engine engine;
    engine.createObject("Saver").add<SavesEveryFrame>();
    std::ostringstream err;
    const ExitCode code = runSavingFrames(err, [&] {
        for (int i = 0; i < 10; ++i) engine.runFrame();
        return ExitCode::Done;
    });
    EXPECT_EQ(code, ExitCode::SaveFailed);
    EXPECT_EQ(err.str(),
              "trailspin: the game stopped, a save could not be written: prefs.sqlite: database or "
              "disk is full\n");
    EXPECT_FALSE(engine.inFrame());
}

TEST(RunSavingFrames, TheLoopsOwnCodeAndOtherErrorsPassThrough) {
    std::ostringstream err;
    EXPECT_EQ(runSavingFrames(err, [] { return ExitCode::Failed; }), ExitCode::Failed);
    EXPECT_THROW(runSavingFrames(err, []() -> ExitCode { throw std::logic_error("bug"); }),
                 std::logic_error);
    EXPECT_TRUE(err.str().empty());
}

}  // namespace
}  // namespace ts::test
