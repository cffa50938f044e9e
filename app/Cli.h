#pragma once
// Command-line entry of the trailspin binary: parses options and starts a front end.

namespace ts {

/// Runs the program; returns the process exit code.
int runCli(int argc, char** argv);

}  // namespace ts
