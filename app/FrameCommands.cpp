/*
 * Moves the game forward and feeds it input from script words. Numbers are checked against limits
 * on binding, and the returned actions then drive the engine. The frame commands run to a count or
 * to a wall time, and a key press is followed by its own frame, whereas riding input only writes a
 * field and leaves it for frames run by later commands.
 */
#include "app/FrameCommands.h"

#include <nlohmann/json.hpp>

#include "app/CommandWords.h"
#include "app/ScenarioRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/services/Input.h"
#include "engine/services/Key.h"

namespace ts {
namespace {

using Args = ScenarioRunner::Args;
using Action = ScenarioRunner::Action;

// Largest numbers a script may give. The lower limit for frames and seconds is 0, and `seconds 0`
// runs no frame.
constexpr long long kMaxFrames = 1'000'000'000;
constexpr double kMaxSeconds = 10'000'000;
constexpr double kMaxInput = 1e6;

// The riding axes, by the fields of the bicycle kit's ControlHub that take them.
const WordTable<std::string_view, 2> kAxes{
    {{"vertical", "ControlHub.vertical"}, {"horizontal", "ControlHub.horizontal"}}};

// Counts the wall time of the frames: the time a full-screen ad keeps the game suspended passes
// for the player as well.
Action runFor(double seconds) {
    return [seconds](ScenarioRunner& run) {
        Engine& e = run.engine();
        const double target = e.clock().wallTime() + seconds;
        // The slack absorbs rounding in the summed frame times: at 1/60 s per frame, 60 frames may
        // add up to slightly less than 1, and `seconds 1` would then run a 61st. Whole frames are
        // run, so 0.01 s still takes one.
        while (e.clock().wallTime() + 1e-9 < target) {
            const double before = e.clock().wallTime();
            e.runFrame();
            // A clock that stands still would keep this loop going forever. Written as a negated
            // comparison, the test also catches NaN.
            if (!(e.clock().wallTime() > before))
                throw ScenarioRunner::Failure("the clock does not advance (real delta 0)");
        }
    };
}

}  // namespace

void addFrameCommands(ScenarioRunner& r) {
    r.addCommand("frames", {"frames N", "run N frames", 1, 1, [](Args a) -> Action {
                                const long long n = wholeNumberArg(a[0], 0, kMaxFrames, "N");
                                return [n](ScenarioRunner& run) { run.runFrames(n); };
                            }});
    r.addCommand("seconds",
                 {"seconds S",
                  "run frames until S seconds of wall time have passed (unscaled, and counting "
                  "while a full-screen ad suspends the game)",
                  1, 1, [](Args a) { return runFor(numberArg(a[0], 0, kMaxSeconds, "S")); }});
    r.addCommand("key", {"key NAME",
                         "a key goes down in one frame, which the command runs (escape, space, up, "
                         "down, left, right, w, a, s, d, p, f11, enter)",
                         1, 1, [](Args a) -> Action {
                             // Key names are bare words; a quoted one is refused even if its text
                             // matches.
                             const auto key = a[0].quoted ? std::nullopt : keyFromName(a[0].text);
                             if (!key)
                                 throw ScenarioRunner::Error(
                                     fmt::format("no key named {}", quoteText(a[0].text)));
                             return [key = *key](ScenarioRunner& run) {
                                 // The scene is let start before the press, and the frame follows
                                 // the press directly, so the key goes down in that frame.
                                 run.letSceneStart();
                                 run.engine().input().press(key);
                                 run.engine().runFrame();
                             };
                         }});
    r.addCommand(
        "input",
        {"input " + choiceList(kAxes) + " V",
         "set the riding input of the bicycle kit's ControlHub", 2, 2, [](Args a) -> Action {
             const std::string field(pickWord(a[0], kAxes, "the input"));
             const double value = numberArg(a[1], -kMaxInput, kMaxInput, "V");
             return [field, value](ScenarioRunner& run) {
                 // Tested before the target is resolved, so that the message names the absent kit
                 // rather than a target that was not found.
                 if (!TypeRegistry::global().find("ControlHub"))
                     throw ScenarioRunner::Failure(
                         "this build has no ControlHub (the bicycle kit) to take riding input");
                 run.resolve(field, false).set(nlohmann::json(value));
             };
         }});
}

}  // namespace ts
