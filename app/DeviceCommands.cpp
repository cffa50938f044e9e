/*
 * Registers scenario commands that change what the game is told about its network, pings, platform
 * and local time. Each command's parser checks its argument and returns an action that carries the
 * parsed value, so the text is read before the action runs. The network, ping and platform actions
 * hand a setter to keepAcrossRelaunch() under the command's name, while the clock action changes
 * the current engine directly.
 */
#include "app/DeviceCommands.h"

#include <optional>

#include "app/CommandWords.h"
#include "app/ScenarioRunner.h"
#include "engine/core/Engine.h"
#include "engine/services/App.h"
#include "engine/services/LocalTime.h"
#include "engine/net/Ping.h"

namespace ts {
namespace {

using Args = ScenarioRunner::Args;
using Action = ScenarioRunner::Action;

// Small enough for an int, so the cast in the ping command loses nothing.
constexpr long long kMaxPingMs = 10'000'000;
constexpr double kMaxMinutes = 1e9;

// "system" leaves the reachability to the machine the game runs on.
const WordTable<std::optional<Reachability>, 4> kNetworks{{{"none", Reachability::NotReachable},
                                                           {"carrier", Reachability::CarrierData},
                                                           {"local", Reachability::LocalNetwork},
                                                           {"system", std::nullopt}}};

// Lambdas without captures turn into plain function pointers, which lets the table hold them. The
// fake value is -1 for a failure and empty for real pings.
const WordTable<void (*)(Ping&), 3> kPings{{{"never", [](Ping& p) { p.setFakeNever(); }},
                                            {"fail", [](Ping& p) { p.setFake(-1); }},
                                            {"real", [](Ping& p) { p.setFake(std::nullopt); }}}};

const WordTable<Platform, 3> kPlatforms{
    {{"desktop", Platform::Desktop}, {"android", Platform::Android}, {"iphone", Platform::IPhone}}};

}  // namespace

void addDeviceCommands(ScenarioRunner& r) {
    // The usage text is built from the same table that pickWord() searches, so a new row shows up
    // in both; the row count in the table's type has to grow with it.
    r.addCommand("network", {"network " + choiceList(kNetworks),
                             "the internet reachability the game sees", 1, 1, [](Args a) -> Action {
                                 const std::optional<Reachability> reach =
                                     pickWord(a[0], kNetworks, "network");
                                 // The value is captured by copy, because the action outlives the
                                 // argument words it came from.
                                 return [reach](ScenarioRunner& run) {
                                     run.keepAcrossRelaunch("network", [reach](Engine& e) {
                                         e.app().setReachability(reach);
                                     });
                                 };
                             }});
    r.addCommand(
        "ping", {"ping MS|" + choiceList(kPings),
                 "later pings answer after MS milliseconds, never, fail, or go out for real", 1, 1,
                 [](Args a) -> Action {
                     std::function<void(Engine&)> apply;
                     // A number is tried first and the words after it. Anything outside 0 to
                     // 10,000,000, such as -1, therefore goes to pickWord() as if it were a word,
                     // and a failure can be asked for only with "fail".
                     if (auto ms = wholeNumberFromWord(a[0], 0, kMaxPingMs)) {
                         apply = [ms = static_cast<int>(*ms)](Engine& e) { e.state<Ping>().setFake(ms); };
                     } else {
                         // The word is looked up as the lambda is created, not when it is called,
                         // so the stored setter holds just the chosen function.
                         apply = [fake = pickWord(a[0], kPings, "ping")](Engine& e) {
                             fake(e.state<Ping>());
                         };
                     }
                     return [apply](ScenarioRunner& run) { run.keepAcrossRelaunch("ping", apply); };
                 }});
    r.addCommand("platform", {"platform " + choiceList(kPlatforms),
                              "the kind of device the game runs on", 1, 1, [](Args a) -> Action {
                                  const Platform p = pickWord(a[0], kPlatforms, "platform");
                                  return [p](ScenarioRunner& run) {
                                      run.keepAcrossRelaunch(
                                          "platform", [p](Engine& e) { e.app().setPlatform(p); });
                                  };
                              }});
    r.addCommand("clock advance", {"clock advance MINUTES",
                                   "move the local date and time forward without running frames", 1,
                                   1, [](Args a) -> Action {
                                       // The range is the same on both sides of zero, so a value
                                       // such as -90 is passed on too, and fractions of a minute
                                       // are kept in the double.
                                       const double minutes =
                                           numberArg(a[0], -kMaxMinutes, kMaxMinutes, "MINUTES");
                                       // Does not go through keepAcrossRelaunch(): an advance adds
                                       // to the time already set, unlike the settings above, which
                                       // can be applied again with the same result.
                                       return [minutes](ScenarioRunner& run) {
                                           run.engine().localTime().advanceMinutes(minutes);
                                       };
                                   }});
}

}  // namespace ts
