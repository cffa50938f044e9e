/*
 * Splits the command into a parser, which rejects bad arguments with Error, and the action it
 * returns, which takes the picture and reports a Screenshot::Error as Failure.
 */
#include "app/ScreenshotCommand.h"

#include <fmt/format.h>

#include <optional>
#include <utility>

#include "app/ScenarioRunner.h"
#include "app/Screenshot.h"
#include "engine/scene/AssetCatalogue.h"

namespace ts {
namespace {

using Args = ScenarioRunner::Args;

}  // namespace

void addScreenshotCommand(ScenarioRunner& runner, ScreenshotAssets assets) {
    runner.addCommand(
        "screenshot",
        {"screenshot FILE [WxH]",
         "write a PNG of the game as the window would show it (default 1280x720; FILE relative to "
         "the current folder)",
         1, 2, [assets](Args a) -> ScenarioRunner::Action {
             if (a[0].text.empty()) throw ScenarioRunner::Error("expected a file name");
             auto size =
                 std::optional{std::pair{Screenshot::kDefaultWidth, Screenshot::kDefaultHeight}};
             // The assignment replaces the default only when a second argument is given; a text
             // such as "0x720" yields nullopt and throws, so size holds a value below.
             if (a.size() > 1 && !(size = Screenshot::parseSize(a[1].text)))
                 throw ScenarioRunner::Error(
                     fmt::format("expected a size WxH (1 to {} pixels each), not \"{}\"",
                                 Screenshot::kMaxEdge, a[1].text));
             // Captured by value, so the action does not depend on the parser's locals.
             return [assets, file = a[0].text, size = *size](ScenarioRunner& run) {
                 run.letSceneStart();
                 try {
                     // Calling an empty std::function would throw std::bad_function_call, so null
                     // is passed instead.
                     Screenshot::save(run.engine(), assets ? assets() : nullptr, file, size.first,
                                      size.second);
                 } catch (const Screenshot::Error& e) {
                     throw ScenarioRunner::Failure(e.what());
                 }
             };
         }});
}

}  // namespace ts
