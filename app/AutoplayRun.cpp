/*
 * Runs one bot ride without a window and turns its outcome into an exit code. The launch callback
 * picks the level and starts the ride, frames then run until the ride has an outcome, and the
 * ride's summary is printed.
 */
#include "app/AutoplayRun.h"

#include <memory>
#include <ostream>

#include "app/AutoplayRide.h"
#include "app/AutoplayTarget.h"
#include "app/HeadlessLauncher.h"
#include "app/RunSetup.h"
#include "engine/core/Engine.h"
#include "engine/services/App.h"

namespace ts {

ExitCode runAutoplay(HeadlessLauncher& launcher, const AutoplayTarget& target, long long maxFrames,
                     std::ostream& out, std::ostream& err) {
    std::unique_ptr<Engine> engine;
    try {
        engine = launcher.launch([&target](Engine& e) {
            target.pickLevel(e.prefs());
            AutoplayRide::start(e);
        });
    } catch (const std::exception& e) {
        err << "trailspin: " << e.what() << std::endl;
        return ExitCode::Error;
    }
    // Looked up again after the launch, as the object may have been destroyed on the way.
    AutoplayRide* ride = AutoplayRide::find(*engine);
    if (!ride) {
        err << "trailspin: the riding bot did not survive the start of " << target.name()
            << std::endl;
        return ExitCode::Error;
    }
    // A Ref reads as null once the ride is destroyed, which the loop and the check after it rely
    // on; the bare pointer would dangle.
    Ref<AutoplayRide> watched(ride);
    if (const ExitCode stopped = runSavingFrames(
            err,
            [&] {
                for (long long n = 0; n < maxFrames && watched &&
                                      watched->outcome() == AutoplayRide::Outcome::Riding &&
                                      !engine->app().quitRequested();
                     ++n)
                    engine->runFrame();
                // Only says that the loop ended; the ride's own outcome is judged below.
                return ExitCode::Done;
            });
        stopped != ExitCode::Done)
        return stopped;
    if (!watched) {
        out << "failed " << target.name() << ": the riding bot was removed from the game"
            << std::endl;
        return ExitCode::Failed;
    }
    out << watched->summary() << std::endl;
    // A ride still going, because the frames ran out or the game quit, counts as Failed too.
    return watched->outcome() == AutoplayRide::Outcome::Completed ? ExitCode::Done
                                                                  : ExitCode::Failed;
}

}  // namespace ts
