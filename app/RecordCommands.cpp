/*
 * Checks and prints a level's stored ride record. Both commands parse their words while the action
 * is built; when it runs, recordOf() first needs the course the level has in this launch and then
 * looks the record up by that key. Expectations compare the json values of valueOf(), where medals
 * are numbers, while failure messages use shown(), where medals are names. A missing record
 * travels as a null pointer and is not an error in itself.
 */
#include "app/RecordCommands.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <ostream>

#include "app/CommandWords.h"
#include "app/ScenarioRunner.h"
#include "engine/core/Engine.h"
#include "game/records/Records.h"
#include "game/records/RideRecorder.h"

namespace ts {
namespace {

using Args = ScenarioRunner::Args;
using Action = ScenarioRunner::Action;
using json = nlohmann::json;

// Selects both what valueOf() takes from the record and how the script's VALUE is parsed, so a new
// part needs a branch in each place.
enum class Part { Best, Medal, Completions };
const WordTable<Part, 3> kParts{
    {{"best", Part::Best}, {"medal", Part::Medal}, {"completions", Part::Completions}}};
constexpr long long kMostLevel = 1000;

// Ordered comparisons use the numeric values of the enum, not the row order here.
const WordTable<Medal, 4> kMedals{{{"none", Medal::None},
                                   {"bronze", Medal::Bronze},
                                   {"silver", Medal::Silver},
                                   {"gold", Medal::Gold}}};

// The record of the course the level has in this launch; the course is known once the level has
// been loaded, so a record of a changed level is never read by mistake.
const RideRecord* recordOf(ScenarioRunner& run, const std::string& mode, int level) {
    Engine& e = run.engine();
    Records& records = e.state<Records>();
    const auto key = records.courseOf(mode, level);
    // An unknown course is a failure, whereas a known course without a record comes back as null
    // from the lookup below, which the callers handle.
    if (!key)
        throw ScenarioRunner::Failure(fmt::format(
            "{} {} has not been loaded in this launch, so its course is not known", mode, level));
    return records.find(e, *key);
}

// What the script compares: seconds of the best time, the medal's rank, the count.
json valueOf(const RideRecord* r, Part part) {
    switch (part) {
        case Part::Best:
            // No record gives a null value here but 0 for the medal and the completions. On a
            // level without a record, completions therefore compare as 0, while the best time is
            // not a number at all.
            return r ? json(RideRecorder::seconds(r->bestSteps)) : json();
        case Part::Medal:
            return r ? r->medal : 0;
        case Part::Completions:
            return r ? r->completions : 0;
    }
    return {};
}

std::string shown(const RideRecord* r, Part part) {
    if (part == Part::Medal) return std::string(medalName(static_cast<Medal>(r ? r->medal : 0)));
    // Shown in place of the null that valueOf() gives. Without a record the medal still prints as
    // the name of medal 0 and the completions as 0.
    if (part == Part::Best && !r) return "no record";
    return formatValue(valueOf(r, part));
}

}  // namespace

void addRecordCommands(ScenarioRunner& r) {
    r.addCommand(
        "expect record",
        {"expect record MODE LEVEL " + choiceList(kParts) + " OP VALUE",
         "a level's ride record on its present course: the best time in seconds, the best medal "
         "(" + choiceList(kMedals) + ", ordered) or the completions",
         5, 5, [](Args a) -> Action {
             // The range check runs before the cast, so narrowing to int cannot lose anything.
             const int level = static_cast<int>(wholeNumberArg(a[1], 0, kMostLevel, "LEVEL"));
             const Part part = pickWord(a[2], kParts, "the record part");
             const CompareOp op = compareOpArg(a[3]);
             json expected;
             // VALUE is a medal word, a number of seconds or a whole count, depending on the part.
             // For example, "silver" becomes the number behind Medal::Silver, the same form in
             // which valueOf() gives the stored medal.
             if (part == Part::Medal)
                 expected = static_cast<int>(pickWord(a[4], kMedals, "the medal"));
             else if (part == Part::Best)
                 expected = numberArg(a[4], 0, 1e9, "the seconds");
             else
                 expected = wholeNumberArg(a[4], 0, 2147483647, "the completions");
             return [mode = a[0].text, level, part, op, expected, word = a[4].text](
                        ScenarioRunner& run) {
                 const RideRecord* rec = recordOf(run, mode, level);
                 const auto holds = compareValues(valueOf(rec, part), op, expected);
                 // An empty result from compareValues() counts as not met, and testing for it
                 // first keeps the dereference valid.
                 if (holds && *holds) return;
                 // Repeats VALUE as the script wrote it, so an expected medal reads as its word
                 // and not as a number.
                 throw ScenarioRunner::Failure(fmt::format(
                     "expected record {} {} {} {} {}, found {}", mode, level,
                     wordOf(kParts, part), compareOpText(op), word, shown(rec, part)));
             };
         }});
    r.addCommand(
        "print record",
        {"print record MODE LEVEL", "print a level's ride record on its present course", 2, 2,
         [](Args a) -> Action {
             const int level = static_cast<int>(wholeNumberArg(a[1], 0, kMostLevel, "LEVEL"));
             return [mode = a[0].text, level](ScenarioRunner& run) {
                 const RideRecord* rec = recordOf(run, mode, level);
                 // A missing record must be ruled out before its fields are read below.
                 if (!rec) {
                     run.out() << "record " << mode << " " << level << ": none" << std::endl;
                     return;
                 }
                 run.out() << fmt::format(
                                  "record {} {}: best {} ({} s), medal {}, {} completions, best "
                                  "stunts {}",
                                  mode, level, RideRecorder::timeText(rec->bestSteps),
                                  RideRecorder::seconds(rec->bestSteps),
                                  medalName(static_cast<Medal>(rec->medal)), rec->completions,
                                  rec->bestStunts)
                           << std::endl;
             };
         }});
}

}  // namespace ts
