#pragma once
// What every front end does to a new Engine before its first scene: the content's scenes and
// settings, the ad network's tuning, the analytics outbox and the ride records in the data
// directory.
#include <filesystem>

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

}  // namespace ts
