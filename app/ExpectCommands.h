#pragma once
// Scenario commands that check the game: values, object states, preferences, the scene, the
// time scale, the log and toasts.
namespace ts {

class ScenarioRunner;

/// Registers the expect commands with `runner`.
void addExpectCommands(ScenarioRunner& runner);

}  // namespace ts
