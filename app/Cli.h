#pragma once
// Command-line entry of the trailspin binary: parses options and starts a front end.
#include "app/ExitCode.h"

namespace ts {

/// Runs the program; returns how it ended.
ExitCode runCli(int argc, char** argv);

}  // namespace ts
