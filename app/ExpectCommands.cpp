/*
 * Turns the words of each expectation into an action that compares the running game with them.
 * Operators and values are parsed while the command is bound, where an unsuitable one raises
 * ScenarioRunner::Error. The game's side is read only when the action runs, and a mismatch raises
 * Failure with the wanted and the found state in one sentence. The log and toast checks also carry
 * a position forward, the log's match point and the ToastMark, so the order of those commands in a
 * script matters.
 */
#include "app/ExpectCommands.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "app/CommandWords.h"
#include "app/PrefCommands.h"
#include "app/ScenarioRunner.h"
#include "app/ScenarioTarget.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Toasts.h"

namespace ts {
namespace {

using Args = ScenarioRunner::Args;
using Action = ScenarioRunner::Action;
using Failure = ScenarioRunner::Failure;
using json = nlohmann::json;

// Bounds V of `expect timescale` in both directions, so a negative number is still a valid word to
// compare with.
constexpr double kMaxTimeScale = 1e9;

// The wanted half of the message is built first because each way to fail uses it. A target that
// cannot be resolved or read is a failed expectation whatever the operator, so even != does not
// hold for it; the exception's own text ends up in the brackets.
void expectValue(ScenarioRunner& run, const std::string& text, CompareOp op, const json& expected) {
    const std::string wanted =
        fmt::format("expected {} {} {}", text, compareOpText(op), formatValue(expected));
    json found;
    try {
        found = run.resolve(text).value();
    } catch (const std::exception& e) {
        throw Failure(fmt::format("{}, found nothing ({})", wanted, e.what()));
    }
    // An empty result means the two values cannot be ordered, which is not the same as a
    // comparison that came out false. Testing the result before its content keeps the two messages
    // apart.
    auto holds = compareValues(found, op, expected);
    if (!holds)
        throw Failure(
            fmt::format("{}, found {}, which has no order with it", wanted, formatValue(found)));
    if (!*holds) throw Failure(fmt::format("{}, found {}", wanted, formatValue(found)));
}

// The own active flag, or being active in the hierarchy.
struct ObjectState {
    // Last word of the command, appended to "expect " on registration.
    const char* name;
    // `hierarchy` picks activeInHierarchy() over activeSelf(), and `on` is the answer wanted from
    // it: true with false is `hidden`, false with true is `active`.
    bool hierarchy, on;
    const char* summary;
};

// Both outcomes are worded from the same pair, so a failing `shown` reads "expected X shown, found
// hidden" and does not mix in the words for the object's own flag.
void expectState(ScenarioRunner& run, const std::string& text, const ObjectState& s) {
    const char* on = s.hierarchy ? "shown" : "active";
    const char* off = s.hierarchy ? "hidden" : "inactive";
    const std::string wanted = fmt::format("expected {} {}", text, s.on ? on : off);
    SceneObject* o = nullptr;
    try {
        o = &objectOf(run, text);
    } catch (const std::exception& e) {
        throw Failure(fmt::format("{}, found nothing ({})", wanted, e.what()));
    }
    const bool isOn = s.hierarchy ? o->activeInHierarchy() : o->activeSelf();
    if (isOn == s.on) return;
    std::string why;
    // If the object's own flag is on and it is still hidden, the cause is looked for above it: the
    // walk goes up and names the nearest inactive ancestor. With its own flag off the object needs
    // no such explanation, and the reason stays empty.
    if (s.hierarchy && !isOn && o->activeSelf())
        for (const SceneObject* p = o->parent(); p; p = p->parent())
            if (!p->activeSelf()) {
                why = fmt::format(" ({} is inactive)", p->path());
                break;
            }
    throw Failure(fmt::format("{}, found {}{}", wanted, isOn ? on : off, why));
}

// The type of `expected` selects the getter: 0.5 goes through getFloat, a text through getString
// and an int through getInt. Bools and null do not arrive here, because the command refuses them
// when it is bound. `readAs` remembers the choice for the note in the message.
void expectPref(ScenarioRunner& run, const std::string& key, CompareOp op, const json& expected) {
    using PrefType = PreferenceStore::Type;
    const PreferenceStore& prefs = run.engine().prefs();
    json found;
    PrefType readAs;
    if (expected.is_string()) {
        found = prefs.getString(key);
        readAs = PrefType::String;
    } else if (expected.is_number_float()) {
        found = static_cast<double>(prefs.getFloat(key));
        readAs = PrefType::Float;
    } else {
        found = prefs.getInt(key);
        readAs = PrefType::Int;
    }
    auto holds = compareValues(found, op, expected);
    if (holds && *holds) return;
    // The note tells a stored value from a default. If the key holds a string and the script
    // compares it with 3, readAs is Int, so the message names the stored type and says that the
    // default was found instead.
    std::string note;
    if (auto type = prefs.typeOf(key); !type)
        note = " (not set: the default)";
    else if (*type != readAs)
        note = fmt::format(" (the key holds {} {}: the default)",
                           *type == PrefType::Int ? "an" : "a", prefTypeName(*type));
    throw Failure(fmt::format("expected pref {} {} {}, found {}{}", quoteText(key),
                              compareOpText(op), formatValue(expected), formatValue(found), note));
}

// `scene` is a build index or a catalogue name.
void expectScene(ScenarioRunner& run, CompareOp op, const ScenarioScript::Word& scene) {
    Engine& e = run.engine();
    // A whole number from 0 to the largest int means a build index, and any other word is taken as
    // a name. So 2 is held against activeSceneIndex() and "Menu" against activeSceneName().
    auto index = wholeNumberFromWord(scene, 0, std::numeric_limits<int>::max());
    const json found = index ? json(e.activeSceneIndex()) : json(e.activeSceneName());
    const json expected = index ? json(*index) : json(scene.text);
    // Both sides come from the same branch, number with number or string with string, and the
    // command admits only == and !=, so no ordering is asked for.
    if (*compareValues(found, op, expected)) return;
    throw Failure(fmt::format("expected scene {} {}, found {}", compareOpText(op),
                              formatValue(expected),
                              index ? fmt::format("build index {} ({})", e.activeSceneIndex(),
                                                  quoteText(e.activeSceneName()))
                                    : formatValue(found)));
}

// Where the match point of `expect log` stands, for messages.
std::string logRange(const LogCapture& log) {
    return log.mark() == 0
               ? "since the start"
               : fmt::format("after line {} of the log (the last one matched)", log.mark());
}

// A hit moves the match point past the line found, so a second `expect log` with the same text
// needs a second such line. A miss leaves the match point where it was.
void expectLog(ScenarioRunner& run, const std::string& line) {
    LogCapture& log = run.log();
    if (auto n = log.find(line)) {
        log.movePast(*n);
        return;
    }
    std::string found = "no log lines there";
    if (log.pendingCount()) {
        std::string last;
        // Quotes at most three of the pending lines to keep the message short, while the count
        // beside them covers all that are pending.
        for (const auto& l : log.lastPending(3)) last += (last.empty() ? "" : ", ") + quoteText(l);
        found = fmt::format("none among the {} lines there (last: {})", log.pendingCount(), last);
    }
    throw Failure(
        fmt::format("expected a log line {} {}, found {}", quoteText(line), logRange(log), found));
}

// Takes the log as const, so the match point stays put and several of these checks can cover the
// same stretch. Only lines logged so far are looked at, not those of frames still to run.
void expectNoLog(ScenarioRunner& run, const std::string& line) {
    const LogCapture& log = run.log();
    if (auto n = log.find(line))
        throw Failure(fmt::format("expected no log line {} {}, found it at line {} of the log",
                                  quoteText(line), logRange(log), *n));
}

// Toasts already looked at by a toast expectation in this launch.
struct ToastMark {
    // Length of the toast history at the last toast expectation. It is kept in the engine's state,
    // so a newly launched engine begins at 0.
    std::size_t seen = 0;
};

void expectToast(ScenarioRunner& run, const std::string& text) {
    Engine& e = run.engine();
    const auto& history = e.state<Toasts>().history();
    std::size_t& seen = e.state<ToastMark>().seen;
    // Clamped so that a history shorter than the mark gives an empty range rather than an index
    // past its end.
    const std::size_t from = std::min(seen, history.size());
    // The mark moves to the end before the search, whether or not the search succeeds. With the
    // mark at 2 and five toasts, entries 2 to 4 are searched; even if entry 2 matches, 3 and 4
    // count as looked at for the next expectation.
    seen = history.size();
    std::string shown;
    for (std::size_t i = from; i < history.size(); ++i) {
        if (history[i].text == text) return;
        shown += (shown.empty() ? "" : ", ") + quoteText(history[i].text);
    }
    throw Failure(fmt::format("expected a toast {} since the previous toast expectation, found {}",
                              quoteText(text), shown.empty() ? "none shown" : "only " + shown));
}

// A command whose one word is taken as it stands.
ScenarioRunner::Binder withText(void (*check)(ScenarioRunner&, const std::string&)) {
    // The text is copied into the action, so the action does not depend on `a` once the binder has
    // returned.
    return [check](Args a) -> Action {
        return [check, text = a[0].text](ScenarioRunner& run) { check(run, text); };
    };
}

}  // namespace

// The two numbers after each help text are the least and most arguments. The binders index `a`
// without testing its size, so these limits must change together with them.
void addExpectCommands(ScenarioRunner& r) {
    r.addCommand("expect", {"expect TARGET OP VALUE",
                            "OP one of == != < <= > >=; VALUE int, float (tolerance 1e-4), bool, "
                            "\"text\", enum member or null",
                            3, 3, [](Args a) -> Action {
                                checkTarget(a[0]);
                                // Operator and value are converted once, on binding. The target
                                // stays a text and is resolved when the action runs, as the object
                                // may not exist before then.
                                return [text = a[0].text, op = compareOpArg(a[1]),
                                        expected = valueFromWord(a[2])](ScenarioRunner& run) {
                                    expectValue(run, text, op, expected);
                                };
                            }});
    // The list lives only as long as this loop, so binder and action each hold their own copy of
    // `s`.
    for (const ObjectState& s :
         {ObjectState{"active", false, true, "the object's own active flag is on"},
          ObjectState{"inactive", false, false, "the object's own active flag is off"},
          ObjectState{"shown", true, true, "the object is active in the hierarchy"},
          ObjectState{"hidden", true, false, "the object is not active in the hierarchy"}}) {
        r.addCommand(
            std::string("expect ") + s.name,
            {fmt::format("expect {} TARGET", s.name), s.summary, 1, 1, [s](Args a) -> Action {
                 checkTarget(a[0]);
                 return [s, text = a[0].text](ScenarioRunner& run) { expectState(run, text, s); };
             }});
    }
    r.addCommand("expect pref", {"expect pref KEY OP VALUE",
                                 "a preference, read with VALUE's type (int, float or \"text\") "
                                 "and that type's default",
                                 3, 3, [](Args a) -> Action {
                                     const CompareOp op = compareOpArg(a[1]);
                                     json expected = valueFromWord(a[2]);
                                     // Without this test a bool or null would fall into
                                     // expectPref's last branch and be read as an int.
                                     if (!expected.is_number() && !expected.is_string())
                                         throw ScenarioRunner::Error(
                                             "a preference holds an int, a float or a string");
                                     return [key = a[0].text, op, expected](ScenarioRunner& run) {
                                         expectPref(run, key, op, expected);
                                     };
                                 }});
    r.addCommand("expect scene",
                 {"expect scene ==|!= \"Name\"|INDEX",
                  "the loaded scene, by catalogue name or build index", 2, 2, [](Args a) -> Action {
                      const CompareOp op = compareOpArg(a[0]);
                      if (op != CompareOp::Equal && op != CompareOp::NotEqual)
                          throw ScenarioRunner::Error("scenes compare with == or != only");
                      // The whole word is kept, not just its text, because expectScene works out
                      // from it whether an index or a name is meant.
                      return
                          [op, scene = a[1]](ScenarioRunner& run) { expectScene(run, op, scene); };
                  }});
    r.addCommand("expect timescale",
                 {"expect timescale OP V", "the time scale", 2, 2, [](Args a) -> Action {
                      const CompareOp op = compareOpArg(a[0]);
                      const json expected = numberArg(a[1], -kMaxTimeScale, kMaxTimeScale, "V");
                      return [op, expected](ScenarioRunner& run) {
                          // Read when the action runs, so the scale set by earlier steps of the
                          // script is the one compared.
                          const json found = run.engine().clock().timeScale();
                          if (!*compareValues(found, op, expected))
                              throw Failure(fmt::format("expected timescale {} {}, found {}",
                                                        compareOpText(op), formatValue(expected),
                                                        formatValue(found)));
                      };
                  }});
    r.addCommand("expect log",
                 {"expect log \"LINE\"",
                  "a log line equal to LINE follows the one the previous expect log matched (or "
                  "the start); it becomes the new match point",
                  1, 1, withText(expectLog)});
    r.addCommand("expect no log",
                 {"expect no log \"LINE\"",
                  "no such line after the match point of expect log; moves nothing", 1, 1,
                  withText(expectNoLog)});
    r.addCommand("expect toast", {"expect toast \"TEXT\"",
                                  "a toast with that text was shown since the previous toast "
                                  "expectation (or the launch)",
                                  1, 1, withText(expectToast)});
}

}  // namespace ts
