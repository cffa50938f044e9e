#pragma once
// Scenario commands that set up the device the game runs on: network, ping, platform and the
// local clock.
namespace ts {

class ScenarioRunner;

/// Registers network, ping, platform and clock advance with `runner`.
void addDeviceCommands(ScenarioRunner& runner);

}  // namespace ts
