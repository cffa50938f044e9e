#pragma once
// Scenario commands that print what the game holds: values, components, objects, the tree, the
// scene, the time scale and the toasts.
namespace ts {

class ScenarioRunner;

/// Registers the print commands with `runner`.
void addPrintCommands(ScenarioRunner& runner);

}  // namespace ts
