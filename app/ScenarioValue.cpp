/*
 * Turns script words into JSON values, compares a found value with an expected one, and renders
 * values for messages. A word is tried against the narrow readings first (keyword, whole number,
 * number, JSON) and stays text when none fits. The number readers accept a word only if it is
 * consumed to its last character, and report a misfit as nullopt. Comparison and rendering call
 * themselves for nested values, so an array entry follows the same rules as a lone value.
 */
#include "app/ScenarioValue.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace ts {
namespace {

using json = nlohmann::json;

// Drops at most one sign and needs a digit after it: "-12" passes, while "-", "+-5" and "" do not.
// Range is not checked here, so a passing text may still be too large for long long.
bool isWholeNumberText(std::string_view s) {
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) s.remove_prefix(1);
    return !s.empty() &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string formatNumber(double d) {
    // Float fields come back as doubles; show them as the float they hold, not its binary tail.
    if (std::fabs(d) > std::numeric_limits<float>::max()) return fmt::format("{}", d);
    // The range check above must come first, because converting a finite double beyond float's
    // range is undefined.
    const auto f = static_cast<float>(d);
    // A field holding 0.1f arrives as 0.10000000149011612, survives the round trip through float
    // and prints as 0.1. A double that float cannot hold exactly is printed from the double
    // itself.
    if (static_cast<double>(f) == d) return fmt::format("{}", f);
    return fmt::format("{}", d);
}

}  // namespace

std::optional<CompareOp> compareOpFromText(std::string_view text) {
    if (text == "==") return CompareOp::Equal;
    if (text == "!=") return CompareOp::NotEqual;
    if (text == "<") return CompareOp::Less;
    if (text == "<=") return CompareOp::LessEqual;
    if (text == ">") return CompareOp::Greater;
    if (text == ">=") return CompareOp::GreaterEqual;
    return std::nullopt;
}

std::string_view compareOpText(CompareOp op) {
    switch (op) {
        case CompareOp::Equal:
            return "==";
        case CompareOp::NotEqual:
            return "!=";
        case CompareOp::Less:
            return "<";
        case CompareOp::LessEqual:
            return "<=";
        case CompareOp::Greater:
            return ">";
        case CompareOp::GreaterEqual:
            return ">=";
    }
    // Reached only by a value outside the enum. Without a default case, compilers can warn when a
    // new operator is not handled above.
    return "?";
}

std::optional<long long> wholeNumberFromWord(const ScenarioScript::Word& word, long long lo,
                                             long long hi) {
    if (word.quoted || !isWholeNumberText(word.text)) return std::nullopt;
    std::string_view s = word.text;
    // std::from_chars accepts a leading minus but not a plus. The digit check has already ruled
    // out an empty text, so front() has a character to read.
    if (s.front() == '+') s.remove_prefix(1);
    long long v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || v < lo || v > hi) return std::nullopt;
    return v;
}

std::optional<double> numberFromWord(const ScenarioScript::Word& word) {
    if (word.quoted || word.text.empty()) return std::nullopt;
    std::string_view s = word.text;
    if (s.front() == '+') s.remove_prefix(1);
    double v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // std::from_chars also reads "inf" and "nan", which isfinite turns away. "1.5x" stops before
    // the x, so end falls short and the word is no number.
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

nlohmann::json valueFromWord(const ScenarioScript::Word& word) {
    // Quotes force text: a quoted 12 or true stays a string and does not equal the number or the
    // bool.
    if (word.quoted) return word.text;
    if (word.text == "true") return true;
    if (word.text == "false") return false;
    if (word.text == "null") return nullptr;
    // Whole numbers stay integers so that they compare exactly. One beyond long long, such as
    // 9223372036854775808, falls through to the double reading below.
    if (isWholeNumberText(word.text)) {
        if (auto v = wholeNumberFromWord(word, std::numeric_limits<long long>::min(),
                                         std::numeric_limits<long long>::max()))
            return *v;
    }
    if (auto d = numberFromWord(word)) return *d;
    // Vectors, colours and records as JSON, written without blanks: [0,1.5,0].
    if (!word.text.empty() && (word.text.front() == '[' || word.text.front() == '{')) {
        // The false argument makes parse return a discarded value instead of throwing, so a word
        // like "[abc" ends up as plain text.
        json parsed = json::parse(word.text, nullptr, false);
        if (!parsed.is_discarded()) return parsed;
    }
    return word.text;
}

std::optional<bool> compareValues(const nlohmann::json& found, CompareOp op,
                                  const nlohmann::json& expected) {
    const bool ordering = op != CompareOp::Equal && op != CompareOp::NotEqual;
    if (found.is_number() && expected.is_number()) {
        const double a = found.get<double>(), b = expected.get<double>();
        bool equal;
        if (found.is_number_float() || expected.is_number_float()) {
            // The scale is at least 1, so near zero the tolerance is absolute. For 1000 and
            // 1000.05 the limit is about 0.1 and the gap 0.05, so they count as equal.
            const double scale = std::max({1.0, std::fabs(a), std::fabs(b)});
            equal = std::fabs(a - b) <= kFloatTolerance * scale;
        } else if (found.is_number_unsigned() || expected.is_number_unsigned()) {
            // An unsigned value may lie above the range of long long, where get<long long>() would
            // turn it negative. Doubles avoid that and are exact for whole numbers up to 2^53.
            equal = a == b;
        } else {
            equal = found.get<long long>() == expected.get<long long>();
        }
        // Values within the tolerance are neither less nor greater: 1.00005 < 1.0001 is false,
        // while <= and >= are both true.
        switch (op) {
            case CompareOp::Equal:
                return equal;
            case CompareOp::NotEqual:
                return !equal;
            case CompareOp::Less:
                return !equal && a < b;
            case CompareOp::LessEqual:
                return equal || a < b;
            case CompareOp::Greater:
                return !equal && a > b;
            case CompareOp::GreaterEqual:
                return equal || a > b;
        }
    }
    // Every operator on two numbers has returned by now, so at least one side is not a number and
    // has no order.
    if (ordering) return std::nullopt;
    bool equal = found.type() == expected.type() && found == expected;
    if (found.is_array() && expected.is_array() && found.size() == expected.size()) {
        // Entry by entry, so that a vector of floats meets the same tolerance as one float.
        equal = true;
        // Asking for Equal never yields nullopt, so the result can be dereferenced. Arrays of
        // different sizes do not get here and keep the false from above.
        for (std::size_t i = 0; i < found.size() && equal; ++i)
            equal = *compareValues(found[i], CompareOp::Equal, expected[i]);
    }
    return op == CompareOp::Equal ? equal : !equal;
}

std::string formatValue(const nlohmann::json& value) {
    if (value.is_string()) return quoted(value.get<std::string>());
    if (value.is_number_float()) return formatNumber(value.get<double>());
    if (value.is_null()) return "null";
    if (value.is_array()) {
        std::string out = "[";
        for (std::size_t i = 0; i < value.size(); ++i)
            out += (i ? ", " : "") + formatValue(value[i]);
        return out + "]";
    }
    if (value.is_object()) {
        std::string out = "{";
        bool first = true;
        for (auto& [key, member] : value.items()) {
            out += (first ? "" : ", ") + quoted(key) + ": " + formatValue(member);
            first = false;
        }
        return out + "}";
    }
    // Integers and bools end here; dump() writes them as plain JSON.
    return value.dump();
}

}  // namespace ts
