#pragma once
// The scenario language in the desktop window: `click` presses the target with the window's own
// mouse events, and `quit` closes the window as its close button would. Without a window,
// `click` stays the direct press of the headless runner and `quit` asks the game to quit.
#include <optional>

namespace ts {

class DesktopWindow;
class ScenarioRunner;
class ScenarioScript;

/// Registers `quit`, and with a window (not owned; it must outlive the runner) the window's
/// `click`.
void addDesktopCommands(ScenarioRunner& runner, DesktopWindow* window);
/// The line of a `quit` that some other command follows: the script ends at quit.
std::optional<int> quitBeforeTheEnd(const ScenarioScript& script);

}  // namespace ts
