/*
 * Plays a recorded ride back in a headless engine and judges it by its step count, or copies a
 * stored best ride to a file. The replay request is placed in the engine's RideReplay state during
 * the launch, frames then run until the watched ride ends, and the verdict comes from the scene's
 * RideRecorder. Problems that prevent a replay or an export go to err and give kRefused, while the
 * outcome of a ride that did play goes to out.
 */
#include "app/ReplayRun.h"

#include <fmt/format.h>

#include <memory>
#include <ostream>

#include "app/AutoplayRide.h"
#include "app/AutoplayTarget.h"
#include "app/HeadlessLauncher.h"
#include "engine/core/Engine.h"
#include "engine/services/App.h"
#include "game/records/Records.h"
#include "game/records/RideFile.h"
#include "game/records/RideRecorder.h"
#include "game/records/RideReplay.h"

namespace ts {
namespace {

constexpr ExitCode kRefused = ExitCode::Error;

// Turns a launch exception into a message and a null engine, which both callers answer with
// kRefused.
std::unique_ptr<Engine> launchAt(HeadlessLauncher& launcher,
                                 const std::function<void(Engine&)>& prepare, std::ostream& err) {
    try {
        return launcher.launch(prepare);
    } catch (const std::exception& e) {
        err << "trailspin: " << e.what() << std::endl;
        return nullptr;
    }
}

}  // namespace

// Passed into the launch, so the level and the ride are set before runReplay() runs its first
// frame. Just one source is asked for: without a file's ride bestOfLevel is true; with one it is
// false and the ride is copied into the engine's state.
void ReplaySource::prepare(Engine& engine) const {
    target.pickLevel(engine.prefs());
    RideReplay& replay = engine.state<RideReplay>();
    replay.bestOfLevel = ride == nullptr;
    if (ride) replay.ride = *ride;
}

ExitCode readReplayFile(const std::filesystem::path& file, std::optional<RideFile>& ride,
                   std::optional<AutoplayTarget>& target, std::ostream& err) {
    try {
        ride = RideFile::load(file);
    } catch (const RideFile::Error& e) {
        err << "trailspin: --replay-file: " << e.what() << std::endl;
        return kRefused;
    }
    std::string why;
    // Level 3 of a mode "m" is parsed from the text "m:3". When this fails, `ride` stays filled,
    // so callers must go by the exit code.
    target = AutoplayTarget::parse(fmt::format("{}:{}", ride->mode, ride->level), why);
    if (!target) {
        err << "trailspin: --replay-file: " << file.string() << ": a ride of " << ride->mode
            << ":" << ride->level << ", which this build cannot play" << std::endl;
        return kRefused;
    }
    return ExitCode::Done;
}

ExitCode runReplay(HeadlessLauncher& launcher, const ReplaySource& source, long long maxFrames,
              std::ostream& out, std::ostream& err) {
    std::unique_ptr<Engine> engine = launchAt(
        launcher,
        [&source](Engine& e) {
            source.prepare(e);
            // Watched as the bot's rides are (an adventure ride started from its
            // instructions), with no bot: the ride's own input rides.
            AutoplayRide::start(e, false);
        },
        err);
    if (!engine) return kRefused;
    // A copy and not a reference, because the frames below may change the state; a refusal made
    // during the launch is still reported afterwards.
    const std::string refusedBefore = engine->state<RideReplay>().refused;
    Ref<AutoplayRide> watched(AutoplayRide::find(*engine));
    // Ends at the frame limit, when the watched ride is gone or no longer riding, on a refusal or
    // on a quit request. If no ride is being watched, no frame runs. The checks below sort out the
    // result.
    for (long long n = 0; n < maxFrames && watched &&
                          watched->outcome() == AutoplayRide::Outcome::Riding &&
                          engine->state<RideReplay>().refused.empty() &&
                          !engine->app().quitRequested();
         ++n)
        engine->runFrame();
    const std::string& refused = engine->state<RideReplay>().refused;
    if (!refused.empty() || !refusedBefore.empty()) {
        err << "trailspin: cannot replay " << source.target.name() << ": "
            << (refused.empty() ? refusedBefore : refused) << std::endl;
        return kRefused;
    }
    const RideRecorder* recorder = RideRecorder::current(*engine);
    // Tested after the refusals, so that a specific reason is printed in preference to this
    // general one.
    if (!recorder || !recorder->replaying()) {
        err << "trailspin: cannot replay " << source.target.name()
            << ": its scene does not time rides" << std::endl;
        return kRefused;
    }
    const std::int64_t expected = recorder->playedSteps();
    // Also reached when the frame limit ended the loop, so too small a maxFrames reads as a ride
    // that fell short.
    if (!recorder->finished()) {
        out << "replay of " << source.target.name() << " did not reach the finish (after "
            << RideRecorder::timeText(recorder->steps()) << " of "
            << RideRecorder::timeText(expected) << ")" << std::endl;
        return ExitCode::Failed;
    }
    out << "replayed " << source.target.name() << ": " << RideRecorder::timeText(recorder->steps())
        << " (recorded " << RideRecorder::timeText(expected) << ")" << std::endl;
    // Reaching the finish is not enough: a ride recorded with 3000 steps that finishes in 3001 is
    // printed as replayed but returns Failed.
    return recorder->steps() == expected ? ExitCode::Done : ExitCode::Failed;
}

ExitCode exportReplay(HeadlessLauncher& launcher, const AutoplayTarget& target,
                 const std::filesystem::path& file, std::ostream& out, std::ostream& err) {
    std::unique_ptr<Engine> engine = launchAt(
        launcher, [&target](Engine& e) { target.pickLevel(e.prefs()); }, err);
    if (!engine) return kRefused;
    engine->runFrame();  // the riding scene starts and hashes its course
    const RideRecorder* recorder = RideRecorder::current(*engine);
    // Null for a scene without a recorder as well as for a course without a record; both end in
    // the same message.
    const RideRecord* best =
        recorder ? engine->state<Records>().find(*engine, recorder->key()) : nullptr;
    if (!best) {
        err << "trailspin: --export-replay: " << target.name()
            << " has no recorded ride on its present course" << std::endl;
        return kRefused;
    }
    try {
        // Called for its exception alone. It comes before the write, so a ride that fails to
        // decode leaves the target file untouched.
        RideFile::decode(best->ride);  // a damaged record is not passed on
        RideFile::write(file, best->ride);
    } catch (const RideFile::Error& e) {
        err << "trailspin: --export-replay: " << e.what() << std::endl;
        return kRefused;
    }
    out << "exported the best ride of " << target.name() << " ("
        << RideRecorder::timeText(best->bestSteps) << ") to " << file.string() << std::endl;
    return ExitCode::Done;
}

}  // namespace ts
