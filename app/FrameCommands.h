#pragma once
// Scenario commands that run frames and give input: frames, seconds, key, input.
namespace ts {

class ScenarioRunner;

/// Registers the frame and input commands with `runner`.
void addFrameCommands(ScenarioRunner& runner);

}  // namespace ts
