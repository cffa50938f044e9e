/*
 * Registers scenario commands whose handlers pass the work back to the runner they are given. The
 * load handler checks its argument and returns an action to run, while the handlers of relaunch
 * and content are plain calls wrapped by asWritten.
 */
#include "app/SceneCommands.h"

#include "app/ScenarioRunner.h"

namespace ts {
namespace {

using Args = ScenarioRunner::Args;

}  // namespace

void addSceneCommands(ScenarioRunner& r) {
    r.addCommand("load", {"load NAME|INDEX", "load a scene at once (by name, alias or build index)",
                          1, 1, [](Args a) -> ScenarioRunner::Action {
                              // An empty name is refused while the handler runs, before an action
                              // exists.
                              if (a[0].text.empty())
                                  throw ScenarioRunner::Error("expected a scene name or index");
                              // The scene name is copied into the action, so it does not depend on
                              // the arguments after the handler has returned.
                              return [scene = a[0].text](ScenarioRunner& run) {
                                  run.loadScene(scene);
                              };
                          }});
    r.addCommand(
        "relaunch",
        {"relaunch",
         "end this run and start a new one on the same data directory "
         "(device settings and the local calendar carry over)",
         0, 0, ScenarioRunner::asWritten([](ScenarioRunner& run, Args) { run.relaunch(); })});
    r.addCommand("content", {"content DIR",
                             "first command only: play on the content folder DIR (relative to "
                             "the script's folder) instead of the default one",
                             1, 1, ScenarioRunner::asWritten([](ScenarioRunner& run, Args a) {
                                 run.switchContent(a[0].text);
                             }),
                             true});
}

}  // namespace ts
