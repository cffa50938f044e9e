#pragma once
// The headless bot ride of `trailspin --headless --autoplay MODE:LEVEL`.
#include <iosfwd>

#include "app/ExitCode.h"

namespace ts {

class HeadlessLauncher;
struct AutoplayTarget;

/// Launches the game with the level of `target` picked and its mode scene as the start scene
/// (the launcher must have been set to start there), lets the bot ride until the mode shows its
/// completion or failure panel or `maxFrames` have run, and prints the summary line to `out`.
/// Ends Done when completed, Failed when failed (or not ended), Error when the game could not be
/// launched (the reason goes to `err`).
ExitCode runAutoplay(HeadlessLauncher& launcher, const AutoplayTarget& target, long long maxFrames,
                     std::ostream& out, std::ostream& err);

}  // namespace ts
