/*
 * Turns single words of a scenario command into numbers, comparisons and objects, or throws with a
 * message that quotes the word. A word of the wrong form or out of range is a
 * ScenarioRunner::Error. objectOf() needs a runner to resolve its target, and a target that is no
 * object is a ScenarioRunner::Failure.
 */
#include "app/CommandWords.h"

#include <nlohmann/json.hpp>

#include "app/ScenarioTarget.h"

namespace ts {

std::string quoteText(std::string_view text) {
    return formatValue(nlohmann::json(std::string(text)));
}

long long wholeNumberArg(const ScenarioScript::Word& word, long long lo, long long hi,
                         std::string_view what) {
    if (auto v = wholeNumberFromWord(word, lo, hi)) return *v;
    throw ScenarioRunner::Error(fmt::format("{} must be a whole number from {} to {}, not {}", what,
                                            lo, hi, quoteText(word.text)));
}

double numberArg(const ScenarioScript::Word& word, double lo, double hi, std::string_view what) {
    // A NaN fails both comparisons and so ends in the error too.
    if (auto v = numberFromWord(word); v && *v >= lo && *v <= hi) return *v;
    throw ScenarioRunner::Error(fmt::format("{} must be a number from {} to {}, not {}", what, lo,
                                            hi, quoteText(word.text)));
}

CompareOp compareOpArg(const ScenarioScript::Word& word) {
    // A quoted "==" is plain text, not an operator, and is refused.
    if (auto op = word.quoted ? std::nullopt : compareOpFromText(word.text)) return *op;
    throw ScenarioRunner::Error(
        fmt::format("expected a comparison (==, !=, <, <=, >, >=), not {}", quoteText(word.text)));
}

void checkTarget(const ScenarioScript::Word& word) {
    ScenarioTarget::checkSyntax(word.text);
}

SceneObject& objectOf(ScenarioRunner& runner, const std::string& text) {
    ScenarioTarget t = runner.resolve(text);
    if (t.kind() == ScenarioTarget::Kind::Field) {
        // An empty reference gets its own message, since the field itself was found.
        if (t.value().is_null())
            throw ScenarioRunner::Failure(fmt::format("{} is an empty reference (null)", text));
        throw ScenarioRunner::Failure(fmt::format("{} is a field value, not an object", text));
    }
    return t.object();
}

}  // namespace ts
