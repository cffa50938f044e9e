#pragma once
// Scenario commands that choose what runs: load a scene, relaunch the game, switch the content.
namespace ts {

class ScenarioRunner;

/// Registers load, relaunch and content with `runner`.
void addSceneCommands(ScenarioRunner& runner);

}  // namespace ts
