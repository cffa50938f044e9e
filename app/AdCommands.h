#pragma once
// Scenario commands that drive the local ad network and look at the analytics outbox.

namespace ts {

class ScenarioRunner;

/// Adds `ads fill|latency|cap|close|watch` (the first three carry over a relaunch), `expect ad
/// showing|none` and `expect event "TEXT"`.
void addAdCommands(ScenarioRunner& runner);

}  // namespace ts
