#pragma once
// Scenario commands on the ride records: expect record and print record.
namespace ts {

class ScenarioRunner;

/// Adds `expect record MODE LEVEL best|medal|completions OP VALUE` and `print record MODE LEVEL`.
void addRecordCommands(ScenarioRunner& runner);

}  // namespace ts
