#pragma once
// Scenario commands that make bodies meet: touch and enter.
namespace ts {

class ScenarioRunner;

/// Registers touch and enter with `runner`.
void addContactCommands(ScenarioRunner& runner);

}  // namespace ts
