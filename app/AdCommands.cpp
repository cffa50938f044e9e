/*
 * Registers the scenario commands that steer the ad network and check what ads and analytics did.
 * Fill, latency and cap turn their word into a value while the action is built, so a bad word
 * throws ScenarioRunner::Error before there is an action to run. Their actions hand the value to
 * keepAcrossRelaunch, while the other commands look up AdNetwork or AnalyticsSdk on the engine
 * that is current when they run. A close with no ad up and an expectation that is not met end in
 * ScenarioRunner::Failure.
 */
#include "app/AdCommands.h"

#include <fmt/format.h>

#include <string>

#include "app/ScenarioRunner.h"
#include "engine/adnet/AdNetwork.h"
#include "engine/analytics/AnalyticsOutbox.h"
#include "engine/analytics/AnalyticsSdk.h"
#include "engine/core/Engine.h"

namespace ts {
namespace {

// How far back `expect event` looks: the events a handful of steps can cause.
constexpr std::size_t kRecentEvents = 20;

using Args = ScenarioRunner::Args;

// The match is exact and for bare words: on gives true, while On or a quoted "on" throws. The
// command name only goes into the message.
bool onOff(const ScenarioScript::Word& w, const char* command) {
    if (!w.quoted && w.text == "on") return true;
    if (!w.quoted && w.text == "off") return false;
    throw ScenarioRunner::Error(fmt::format("{} takes on or off, not \"{}\"", command, w.text));
}

// Accepts a word only if the whole of it is a number: for 5s, stod reads 5 and sets used to 1,
// which differs from the size 2, so the word is refused. What stod throws for text or for a number
// too large is swallowed, so each refusal ends in the same message.
double seconds(const ScenarioScript::Word& w) {
    try {
        std::size_t used = 0;
        double s = std::stod(w.text, &used);
        // A NaN fails both comparisons and infinity fails the upper one, so neither gets through
        // although stod reads them.
        if (used == w.text.size() && s >= 0 && s <= 3600) return s;
    } catch (const std::exception&) {
    }
    throw ScenarioRunner::Error(fmt::format("expected seconds from 0 to 3600, not \"{}\"", w.text));
}

}  // namespace

void addAdCommands(ScenarioRunner& r) {
    r.addCommand("ads fill", {"ads fill on|off", "every ad load fills, or none does", 1, 1,
                              [](Args a) -> ScenarioRunner::Action {
                                  return [fill = onOff(a[0], "ads fill")](ScenarioRunner& run) {
                                      run.keepAcrossRelaunch("ads fill", [fill](Engine& e) {
                                          // The value is captured by copy, since this function may
                                          // run on a later engine, after the action itself has
                                          // returned.
                                          e.state<AdNetwork>().setFill(fill);
                                      });
                                  };
                              }});
    r.addCommand("ads latency", {"ads latency S", "seconds from an ad request to its result", 1, 1,
                                 [](Args a) -> ScenarioRunner::Action {
                                     return [s = seconds(a[0])](ScenarioRunner& run) {
                                         run.keepAcrossRelaunch("ads latency", [s](Engine& e) {
                                             e.state<AdNetwork>().setLatency(s);
                                         });
                                     };
                                 }});
    r.addCommand("ads cap", {"ads cap S",
                             "least seconds between two interstitials, counted from the start "
                             "too (0: no cap)",
                             1, 1, [](Args a) -> ScenarioRunner::Action {
                                 return [s = seconds(a[0])](ScenarioRunner& run) {
                                     run.keepAcrossRelaunch("ads cap", [s](Engine& e) {
                                         e.state<AdNetwork>().setInterstitialCap(s);
                                     });
                                 };
                             }});
    r.addCommand("ads close",
                 {"ads close", "the player closes the full-screen ad that shows", 0, 0,
                  ScenarioRunner::asWritten([](ScenarioRunner& run, Args) {
                      if (!run.engine().state<AdNetwork>().closeShowing())
                          throw ScenarioRunner::Failure("no full-screen ad is showing");
                  })});
    r.addCommand(
        "ads watch",
        {"ads watch", "the rewarded video that shows (or the next one) is watched to the end", 0, 0,
         ScenarioRunner::asWritten([](ScenarioRunner& run, Args) {
             auto& net = run.engine().state<AdNetwork>();
             // With no video to watch now, the wish is left with the network for the next one. It
             // is set on this engine only, not through keepAcrossRelaunch.
             if (!net.watchShowing()) net.setAutoWatch(true);
         })});
    r.addCommand(
        "expect ad",
        {"expect ad showing|none", "whether a full-screen ad shows", 1, 1,
         [](Args a) -> ScenarioRunner::Action {
             if (a[0].quoted || (a[0].text != "showing" && a[0].text != "none"))
                 throw ScenarioRunner::Error("expect ad takes showing or none");
             // Only the two words checked above reach this point, so comparing with "showing" is
             // enough to tell them apart.
             return [wanted = a[0].text](ScenarioRunner& run) {
                 bool showing = run.engine().state<AdNetwork>().showing().has_value();
                 // Fails when the two sides differ: wanted none while an ad shows compares true
                 // with false and reports "expected none, found an ad showing".
                 if (showing != (wanted == "showing"))
                     throw ScenarioRunner::Failure(fmt::format("expected {}, found {}", wanted,
                                                               showing ? "an ad showing" : "none"));
             };
         }});
    r.addCommand("expect event",
                 {"expect event \"TEXT\"", "one of the newest analytics events has that text", 1, 1,
                  ScenarioRunner::asWritten([](ScenarioRunner& run, Args a) {
                      auto recent =
                          run.engine().state<AnalyticsSdk>().outbox().newest(kRecentEvents);
                      // The whole name must be equal; a part of it does not count.
                      for (const auto& e : recent)
                          if (e.name == a[0].text) return;
                      std::string found =
                          recent.empty() ? "no events" : "\"" + recent.front().name + "\" (newest)";
                      throw ScenarioRunner::Failure(
                          fmt::format("expected an event \"{}\", found {}", a[0].text, found));
                  })});
}

}  // namespace ts
