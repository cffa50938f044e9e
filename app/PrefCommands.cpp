/*
 * Turns the words of a pref command into an action that later reads or writes the engine's
 * preference store. For a write, the type word selects how the value is parsed and which setter is
 * called, and both are settled while the action is built, so a bad value is refused before
 * anything is written. For a read, the type comes from the store itself and decides which getter
 * is used.
 */
#include "app/PrefCommands.h"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <ostream>

#include "app/CommandWords.h"
#include "app/ScenarioRunner.h"
#include "engine/core/Engine.h"

namespace ts {
namespace {

using Args = ScenarioRunner::Args;
using Action = ScenarioRunner::Action;
using json = nlohmann::json;
using PrefType = PreferenceStore::Type;

// Read both ways: pickWord() turns a script's word into a type, and wordOf() turns a type back
// into its word.
const WordTable<PrefType, 3> kPrefTypes{
    {{"int", PrefType::Int}, {"float", PrefType::Float}, {"string", PrefType::String}}};

// A float preference holds what a 32-bit float can.
constexpr double kMaxPrefFloat = 3.4e38;

// The write a `pref set` stands for, its value read and checked.
std::function<void(PreferenceStore&, const std::string&)> prefWrite(PrefType type,
                                                                    const ScenarioScript::Word& w) {
    // Each type binds the parsed value by copy into a function that still lacks the store and the
    // key. For type int and value 12, the result is a function that calls setInt(key, 12).
    switch (type) {
        case PrefType::Int: {
            const auto v = static_cast<std::int32_t>(
                wholeNumberArg(w, std::numeric_limits<std::int32_t>::min(),
                               std::numeric_limits<std::int32_t>::max(), "VALUE"));
            return [v](PreferenceStore& prefs, const std::string& key) { prefs.setInt(key, v); };
        }
        case PrefType::Float: {
            // The bound lies just below the largest finite float, so the narrowing cast cannot
            // overflow.
            const auto v = static_cast<float>(numberArg(w, -kMaxPrefFloat, kMaxPrefFloat, "VALUE"));
            return [v](PreferenceStore& prefs, const std::string& key) { prefs.setFloat(key, v); };
        }
        case PrefType::String:
            break;
    }
    return
        [v = w.text](PreferenceStore& prefs, const std::string& key) { prefs.setString(key, v); };
}

void printPref(ScenarioRunner& run, const std::string& key) {
    const PreferenceStore& prefs = run.engine().prefs();
    auto type = prefs.typeOf(key);
    // An unset key has no type to choose a getter by; it is printed as unset and raises no
    // Failure.
    if (!type) {
        run.out() << "pref " << quoteText(key) << " is not set" << std::endl;
        return;
    }
    json v;
    switch (*type) {
        case PrefType::Int:
            v = prefs.getInt(key);
            break;
        case PrefType::Float:
            v = static_cast<double>(prefs.getFloat(key));
            break;
        case PrefType::String:
            v = prefs.getString(key);
            break;
    }
    run.out() << "pref " << quoteText(key) << " = " << formatValue(v) << " (" << prefTypeName(*type)
              << ")" << std::endl;
}

}  // namespace

std::string_view prefTypeName(PreferenceStore::Type type) {
    return wordOf(kPrefTypes, type);
}

void addPrefCommands(ScenarioRunner& r) {
    r.addCommand("pref set", {"pref set " + choiceList(kPrefTypes) + " KEY VALUE",
                              "write a preference", 3, 3, [](Args a) -> Action {
                                  auto write =
                                      prefWrite(pickWord(a[0], kPrefTypes, "the type"), a[2]);
                                  return [write, key = a[1].text](ScenarioRunner& run) {
                                      try {
                                          write(run.engine().prefs(), key);
                                      } catch (const PreferenceStoreError& e) {
                                          // Only store errors become a scenario failure here;
                                          // other exceptions pass through unchanged.
                                          throw ScenarioRunner::Failure(e.what());
                                      }
                                  };
                              }});
    r.addCommand("pref get",
                 {"pref get KEY", "print a preference and its type", 1, 1, [](Args a) -> Action {
                      return [key = a[0].text](ScenarioRunner& run) { printPref(run, key); };
                  }});
}

}  // namespace ts
