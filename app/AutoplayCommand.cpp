/*
 * Starts and stops the riding bot from a script. The action looks the ride up on the current
 * engine, so a second on leaves a running ride alone and an off without a ride fails the step. The
 * summary comes from onEnd when a panel ends the ride, or from off while it is still going.
 */
#include "app/AutoplayCommand.h"

#include <fmt/format.h>

#include <ostream>

#include "app/AutoplayRide.h"
#include "app/ScenarioRunner.h"

namespace ts {
namespace {

bool switchedOn(const ScenarioScript::Word& w) {
    if (!w.quoted && w.text == "on") return true;
    if (!w.quoted && w.text == "off") return false;
    throw ScenarioRunner::Error(fmt::format("autoplay takes on or off, not \"{}\"", w.text));
}

}  // namespace

void addAutoplayCommands(ScenarioRunner& runner) {
    runner.addCommand(
        "autoplay",
        {"autoplay on|off",
         "the riding bot rides (it only sets the ControlHub's input; an adventure ride is started "
         "from its instructions) and prints its summary line when the ride ends or at off",
         1, 1, [](ScenarioRunner::Args a) -> ScenarioRunner::Action {
             return [on = switchedOn(a[0])](ScenarioRunner& run) {
                 Engine& e = run.engine();
                 AutoplayRide* ride = AutoplayRide::find(e);
                 if (on) {
                     if (ride) return;
                     std::ostream& out = run.out();
                     // The callback holds a reference to the runner's stream, which therefore has
                     // to outlive the ride.
                     AutoplayRide::start(e).onEnd = [&out](AutoplayRide& r) {
                         out << r.summary() << std::endl;
                     };
                     return;
                 }
                 if (!ride) throw ScenarioRunner::Failure("the riding bot is not riding");
                 // After an outcome onEnd has already printed the line, so off then only removes
                 // the object.
                 if (ride->outcome() == AutoplayRide::Outcome::Riding)
                     run.out() << ride->summary() << std::endl;
                 ride->stop();
             };
         }});
}

}  // namespace ts
