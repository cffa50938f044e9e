#pragma once
// The process exit codes every front end ends with (scripts, the bot, screenshots, the window).
#include <ostream>

namespace ts {

/// What a run of the program came to; the values are the process exit status.
enum class ExitCode : int {
    /// The run, script or ride ended as it should.
    Done = 0,
    /// An expectation did not hold, a scripted step could not be carried out, or the bot's ride
    /// did not complete.
    Failed = 1,
    /// A usage error, or content, preferences, a save or a scene could not be loaded.
    Error = 2,
    /// The game stopped in the middle of the run because a save could not be written.
    SaveFailed = 3,
};

/// The status handed back to the operating system.
constexpr int exitStatus(ExitCode code) {
    return static_cast<int>(code);
}

/// Prints the status with its meaning, so that a test's mismatch reads at once.
inline std::ostream& operator<<(std::ostream& out, ExitCode code) {
    switch (code) {
        case ExitCode::Done:
            return out << "0 (done)";
        case ExitCode::Failed:
            return out << "1 (failed)";
        case ExitCode::Error:
            return out << "2 (error)";
        case ExitCode::SaveFailed:
            return out << "3 (save failed)";
    }
    return out << exitStatus(code);
}

}  // namespace ts
