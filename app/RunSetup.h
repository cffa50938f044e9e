#pragma once
// What every front end does to a new Engine before its first scene: the content's scenes and
// settings, the ad network's tuning, the analytics outbox and the ride records in the data
// directory.
#include <filesystem>
#include <functional>
#include <iosfwd>

#include "app/ExitCode.h"

namespace ts {

class Content;
class Engine;

/// Front-end choices that shape a run.
struct RunOptions {
    /// Where the analytics outbox and the ride records live; empty keeps them in memory.
    std::filesystem::path dataDir;
    /// Ads complete on worker threads in wall time (desktop) rather than in engine time.
    bool wallClockAds = false;
};

/// Prepares `engine` to run the game from `content`; throws ContentError on bad settings.
void prepareRun(Engine& engine, const Content& content, const RunOptions& options);

/// Runs a front end's frame loop and returns its exit code; a save that fails on the way (disk
/// full, file gone) ends the run with the message on `err` and ExitCode::SaveFailed, the values
/// saved before it kept.
ExitCode runSavingFrames(std::ostream& err, const std::function<ExitCode()>& loop);

}  // namespace ts
