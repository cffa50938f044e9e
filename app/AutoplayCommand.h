#pragma once
// The scenario runner's `autoplay on|off`: lets the riding bot ride the running scene.
namespace ts {

class ScenarioRunner;

/// Registers `autoplay on|off` with `runner`.
void addAutoplayCommands(ScenarioRunner& runner);

}  // namespace ts
