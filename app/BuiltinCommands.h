#pragma once
// The scenario language's own commands: frames and time, input, fields and operations, scenes,
// preferences, device settings, printing and expectations.
namespace ts {

class ScenarioRunner;

/// Registers every built-in command with `runner`.
void addBuiltinCommands(ScenarioRunner& runner);

}  // namespace ts
