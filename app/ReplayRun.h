#pragma once
// The replay options of the command line: `--replay MODE:LEVEL` plays the level's stored best
// ride back, `--replay-file FILE` an exported one, `--export-replay MODE:LEVEL FILE` writes the
// stored best ride to a file.
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>

#include "app/ExitCode.h"

namespace ts {

class Engine;
class HeadlessLauncher;
class RideFile;
struct AutoplayTarget;

/// What a replay plays: the stored best of a level, or a ride read from a file.
struct ReplaySource {
    /// The level the ride is of.
    const AutoplayTarget& target;
    /// The ride of a file; empty plays the stored best ride of `target`.
    const RideFile* ride = nullptr;

    /// Picks the level and asks its riding scene to play the ride; for a launch's `prepare`.
    void prepare(Engine& engine) const;
};

/// Reads a ride file for --replay-file into `ride` and the level it is of into `target`;
/// returns Error with the reason on `err` when the file is refused, else Done.
ExitCode readReplayFile(const std::filesystem::path& file, std::optional<RideFile>& ride,
                   std::optional<AutoplayTarget>& target, std::ostream& err);
/// Plays the replay headless (the launcher must start at the target's mode scene) until the
/// ride reaches the finish, fails or `maxFrames` have run, and prints one line: "replayed" with
/// the ride time and the recorded time, or why it could not play. Done when the ride reached
/// the finish in its recorded time, Failed when it did not, Error when it could not be played.
ExitCode runReplay(HeadlessLauncher& launcher, const ReplaySource& source, long long maxFrames,
              std::ostream& out, std::ostream& err);
/// Writes the stored best ride of `target` to `file`; Done when written, Error when there is
/// none or the file cannot be written (the reason on `err`).
ExitCode exportReplay(HeadlessLauncher& launcher, const AutoplayTarget& target,
                 const std::filesystem::path& file, std::ostream& out, std::ostream& err);

}  // namespace ts
