#pragma once
// Scenario commands that drive the local ad network and look at the analytics outbox.

namespace ts {

class ScenarioRunner;

/// Adds `ads fill|latency|close|watch`, `expect ad showing|none` and `expect event "TEXT"`.
void addAdCommands(ScenarioRunner& runner);

}  // namespace ts
