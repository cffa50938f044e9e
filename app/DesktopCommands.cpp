/*
 * Adds the scenario commands that act as a player at the desktop would. With a window, they push
 * events into it and run frames so that the events take effect. Without one, quitting and losing
 * the focus act on the engine directly, and the key and click commands are not registered here.
 * Arguments are checked when a command is turned into an action, while anything that depends on
 * the running game is checked when the action runs.
 */
#include "app/DesktopCommands.h"

#include <fmt/format.h>

#include "app/DesktopGameLink.h"
#include "app/DesktopWindow.h"
#include "app/ScenarioRunner.h"
#include "app/ScenarioScript.h"
#include "engine/core/Engine.h"
#include "engine/render/CanvasOrder.h"
#include "engine/services/App.h"
#include "engine/services/Key.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"

namespace ts {
namespace {

using Args = ScenarioRunner::Args;

// Reports on the current script line without failing it, for outcomes that a script may intend.
void note(ScenarioRunner& run, const std::string& what) {
    run.out() << fmt::format("NOTE line {}: {}: {}", run.current().line, run.current().text, what)
              << std::endl;
}

// The press reaches whatever the window shows at the target's centre, as a player's would: a
// panel or an ad in front of it takes the press instead.
void clickInWindow(ScenarioRunner& run, DesktopWindow& window, Args a) {
    run.letSceneStart();
    Engine& engine = run.engine();
    SceneObject& target = run.resolve(a[0].text).object();
    Button* button = target.get<Button>();
    Toggle* toggle = target.get<Toggle>();
    // A target that could never take a click is a failure, unlike one that is merely hidden or
    // covered, which gets a note.
    if (!button && !toggle)
        throw ScenarioRunner::Failure(fmt::format("{} carries no Button or Toggle", target.path()));
    // Stays empty when no canvas item with a rectangle belongs to the target. If several do, the
    // last one counts.
    std::optional<Rect> rect;
    for (const CanvasOrder::Item& item : CanvasOrder::items(engine))
        if (item.object == &target && item.hasRect) rect = item.rect;
    if (!rect) {
        note(run,
             "the target is not on the screen (inactive, or not on a shown canvas); "
             "nothing was pressed");
        run.runFrames(1);
        return;
    }
    // The hit is tested before the click is pushed, because the click may itself change the
    // screen, for example by closing the panel that covered the target.
    const CanvasOrder::Hit hit = CanvasOrder::hit(engine, rect->center());
    // Being in front is not enough: the button or toggle hit must be the target's own and must
    // accept input at this moment.
    const bool reaches = (button && hit.button == button && button->canClick()) ||
                         (toggle && hit.toggle == toggle && toggle->interactable);
    // The click is sent even when it will miss, so whatever lies in front gets it, as with a real
    // mouse.
    window.pushClick(rect->center());
    // One frame takes the press and the release, the next runs the click.
    run.runFrames(2);
    if (!reaches)
        note(run, "the click did not reach the target (covered, disabled or not interactable)");
}

}  // namespace

// The actions keep the bare window pointer and use it each time they run.
void addDesktopCommands(ScenarioRunner& runner, DesktopWindow* window) {
    runner.addCommand("quit",
                      {"quit",
                       "the player quits: the window closes (headless: the game is asked to "
                       "quit); the script's last command",
                       0, 0, ScenarioRunner::asWritten([window](ScenarioRunner& run, Args) {
                           if (window) {
                               window->close();
                               run.runFrames(1);
                           } else {
                               run.engine().app().quit();
                           }
                       })});
    runner.addCommand(
        "focus lost",
        {"focus lost",
         "the window loses the focus, through its own event (headless: what the "
         "window does then)",
         0, 0, ScenarioRunner::asWritten([window](ScenarioRunner& run, Args) {
             run.letSceneStart();
             if (window) {
                 window->pushFocusLoss();
                 run.runFrames(2);
             } else {
                 // The result is dropped, so losing the focus in a menu, where there is no mode to
                 // pause, is not an error.
                 run.runInFrame([&run] { DesktopGameLink::pauseActiveMode(run.engine()); });
             }
         })});
    if (!window) return;
    runner.addCommand(
        "key",
        {"key NAME",
         "in the window: the key goes down and up through the window's own "
         "events (two frames)",
         1, 1, [window](Args a) -> ScenarioRunner::Action {
             // A quoted word is refused even if its text names a key.
             const auto key = a[0].quoted ? std::nullopt : keyFromName(a[0].text);
             if (!key) throw ScenarioRunner::Error(fmt::format("no key named {}", a[0].text));
             return [window, key = *key](ScenarioRunner& run) {
                 run.letSceneStart();
                 // Whether a key is bound depends on the player's key file, so this can fail at
                 // run time although the name was valid.
                 if (!window->pushKey(key))
                     throw ScenarioRunner::Failure("no keyboard key is bound to it in keys.json");
                 run.runFrames(2);
             };
         }});
    runner.addCommand(
        "click", {"click TARGET",
                  "in the window: a mouse click at the centre of the target's rectangle, through "
                  "the window's own events (two frames)",
                  1, 1, [window](Args a) -> ScenarioRunner::Action {
                      // Only the form of the target is checked here. The object is looked up when
                      // the action runs, as it may not exist before then.
                      ScenarioTarget::checkSyntax(a[0].text);
                      return [window, a](ScenarioRunner& run) { clickInWindow(run, *window, a); };
                  }});
}

std::optional<int> quitBeforeTheEnd(const ScenarioScript& script) {
    const auto& commands = script.commands();
    // Comparing i + 1 with the size leaves out the last command and also copes with an empty
    // script, where size() - 1 would wrap around. For "quit" followed by "key up" the line of the
    // quit is returned; in the reverse order nothing is.
    for (std::size_t i = 0; i + 1 < commands.size(); ++i)
        if (commands[i].words.size() == 1 && !commands[i].words[0].quoted &&
            commands[i].words[0].text == "quit")
            return commands[i].line;
    return std::nullopt;
}

}  // namespace ts
