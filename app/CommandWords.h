#pragma once
// Reading the words of scenario commands: numbers in a range, comparisons, fixed choices and
// targets, each failing with a message that names what was expected.
#include <fmt/format.h>

#include <array>
#include <string>
#include <string_view>

#include "app/ScenarioRunner.h"
#include "app/ScenarioScript.h"
#include "app/ScenarioValue.h"

namespace ts {

class SceneObject;

/// One word of a fixed choice and what it stands for.
template <class T>
struct WordChoice {
    std::string_view word;
    T value;
};

/// The choices of one command word, in the order usage lines show them.
template <class T, std::size_t N>
using WordTable = std::array<WordChoice<T>, N>;

/// Text as messages show it: in double quotes, with JSON escapes.
std::string quoteText(std::string_view text);

/// The words of a table as "a|b|c", for usage lines and messages.
template <class T, std::size_t N>
std::string choiceList(const WordTable<T, N>& table) {
    std::string s;
    for (const auto& c : table) s += (s.empty() ? "" : "|") + std::string(c.word);
    return s;
}

/// What `word` stands for in `table` (unquoted words only); throws ScenarioRunner::Error naming
/// the choices.
template <class T, std::size_t N>
const T& pickWord(const ScenarioScript::Word& word, const WordTable<T, N>& table,
                  std::string_view what) {
    for (const auto& c : table)
        if (!word.quoted && word.text == c.word) return c.value;
    throw ScenarioRunner::Error(
        fmt::format("{} must be {}, not {}", what, choiceList(table), quoteText(word.text)));
}

/// The word that stands for `value` in `table`, or "?" when none does.
template <class T, std::size_t N>
std::string_view wordOf(const WordTable<T, N>& table, const T& value) {
    for (const auto& c : table)
        if (c.value == value) return c.word;
    return "?";
}

/// A whole number within [lo, hi]; throws ScenarioRunner::Error.
long long wholeNumberArg(const ScenarioScript::Word& word, long long lo, long long hi,
                         std::string_view what);
/// A number within [lo, hi]; throws ScenarioRunner::Error.
double numberArg(const ScenarioScript::Word& word, double lo, double hi, std::string_view what);
/// One of == != < <= > >=; throws ScenarioRunner::Error.
CompareOp compareOpArg(const ScenarioScript::Word& word);
/// Checks the form of a target word; throws ScenarioTarget::Error.
void checkTarget(const ScenarioScript::Word& word);

/// The object a target stands for now, with a message fit for commands on objects; throws
/// ScenarioRunner::Failure.
SceneObject& objectOf(ScenarioRunner& runner, const std::string& text);

}  // namespace ts
