#pragma once
// Values as scenario scripts write them, and how expectations compare and show them.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "app/ScenarioScript.h"

namespace ts {

/// The comparison of an expectation.
enum class CompareOp { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual };

/// Relative tolerance of comparisons that involve a float: |a - b| <= 1e-4 * max(1, |a|, |b|).
inline constexpr double kFloatTolerance = 1e-4;

/// The operator written as "==", "!=", "<", "<=", ">" or ">="; nullopt for anything else.
std::optional<CompareOp> compareOpFromText(std::string_view text);
/// The written form of an operator.
std::string_view compareOpText(CompareOp op);

/// What a script word stands for: a quoted word is text; otherwise true/false, null, a whole
/// number, a number, JSON starting with [ or { (vectors, colours), or else the bare word as
/// text (enum member names).
nlohmann::json valueFromWord(const ScenarioScript::Word& word);
/// A whole number word (no quotes, optional sign, digits only) within [lo, hi], or nullopt.
std::optional<long long> wholeNumberFromWord(const ScenarioScript::Word& word, long long lo,
                                             long long hi);
/// A finite number word (no quotes), or nullopt.
std::optional<double> numberFromWord(const ScenarioScript::Word& word);

/// `found op expected`: numbers by value (with the float tolerance when either is a float),
/// arrays entry by entry, text, bools and nulls by equality; values of different kinds are
/// unequal. nullopt when the
/// operator orders values that have no order (text, bools, null, or different kinds).
std::optional<bool> compareValues(const nlohmann::json& found, CompareOp op,
                                  const nlohmann::json& expected);

/// A value as messages show it: text in quotes, floats in their shortest exact form.
std::string formatValue(const nlohmann::json& value);

}  // namespace ts
