#pragma once
// What every front end does to a new Engine before its first scene: the content's scenes and
// settings, the ad network's tuning and the analytics outbox in the data directory.
#include <filesystem>
#include <functional>
#include <iosfwd>

namespace ts {

class Content;
class Engine;

/// Front-end choices that shape a run.
struct RunOptions {
    /// Where the analytics outbox lives; empty keeps it in memory.
    std::filesystem::path dataDir;
    /// Ads complete on worker threads in wall time (desktop) rather than in engine time.
    bool wallClockAds = false;
};

/// Prepares `engine` to run the game from `content`; throws ContentError on bad settings.
void prepareRun(Engine& engine, const Content& content, const RunOptions& options);

/// Exit code of a run that stopped because the game could not save (disk full, file gone).
inline constexpr int kExitSaveFailed = 3;
/// Runs a front end's frame loop and returns its exit code; a save that fails on the way ends
/// the run with the message on `err` and kExitSaveFailed, the values saved before it kept.
int runSavingFrames(std::ostream& err, const std::function<int()>& loop);

}  // namespace ts
