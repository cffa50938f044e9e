#pragma once
// Scenario commands that reach into components: call an operation, set a field, click a button.
namespace ts {

class ScenarioRunner;

/// Registers call, set and click with `runner`.
void addFieldCommands(ScenarioRunner& runner);

}  // namespace ts
