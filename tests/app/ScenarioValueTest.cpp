/*
 * Pins down how script words become JSON values or range-checked numbers, how two values compare,
 * and how operators and values turn back into text. Words are given directly as text plus a quoted
 * flag, so no script is parsed here. An empty optional is the common answer for input a function
 * cannot use: a malformed number, an unknown operator, or an ordering between values that have
 * none.
 */
#include <gtest/gtest.h>

#include "app/ScenarioValue.h"

namespace ts {
namespace {

using json = nlohmann::json;

TEST(ScenarioValue, WordsBecomeTheValuesTheyLookLike) {
    struct Case {
        ScenarioScript::Word word;
        json value;
    };
    // Quoting always yields a string. A bare word that fits no other kind falls back to one too,
    // as "[1,2" does for lack of its bracket. An integer too large for the integer types becomes a
    // double, here 1e20.
    const Case cases[] = {
        {{"5", false}, 5},
        {{"-12", false}, -12},
        {{"+3", false}, 3},
        {{"5", true}, "5"},
        {{"1.5", false}, 1.5},
        {{"-0.25", false}, -0.25},
        {{"1e3", false}, 1000.0},
        {{"true", false}, true},
        {{"false", false}, false},
        {{"true", true}, "true"},
        {{"null", false}, nullptr},
        {{"wild", false}, "wild"},
        {{"nan", false}, "nan"},
        {{"inf", false}, "inf"},
        {{"99999999999999999999", false}, 1e20},
        {{"", true}, ""},
        {{"[0,1.5,-2]", false}, json::array({0, 1.5, -2})},
        {{"{\"hp\":3}", false}, json{{"hp", 3}}},
        {{"[1,2", false}, "[1,2"},
        {{"[1,2]", true}, "[1,2]"},
    };
    for (const auto& c : cases) {
        const json v = valueFromWord(c.word);
        EXPECT_EQ(v, c.value) << c.word.text;
        // JSON equality treats 1000 and 1000.0 as equal, so the type is compared separately to
        // tell integers from floating-point values.
        EXPECT_EQ(v.type(), c.value.type()) << c.word.text;
    }
}

TEST(ScenarioValue, NumbersFromWordsRespectTheirRange) {
    EXPECT_EQ(wholeNumberFromWord({"7", false}, 0, 10), 7);
    EXPECT_EQ(wholeNumberFromWord({"11", false}, 0, 10), std::nullopt);
    EXPECT_EQ(wholeNumberFromWord({"-1", false}, 0, 10), std::nullopt);
    EXPECT_EQ(wholeNumberFromWord({"7", true}, 0, 10), std::nullopt);
    // The spelling must be a plain decimal integer: 7.0 is refused although its value is whole and
    // in range.
    EXPECT_EQ(wholeNumberFromWord({"7.0", false}, 0, 10), std::nullopt);
    EXPECT_EQ(wholeNumberFromWord({"0x7", false}, 0, 10), std::nullopt);
    EXPECT_EQ(numberFromWord({"2.5", false}), 2.5);
    // This exceeds the largest double, and the result is empty rather than infinity.
    EXPECT_EQ(numberFromWord({"1e400", false}), std::nullopt);
    EXPECT_EQ(numberFromWord({"2.5x", false}), std::nullopt);
    EXPECT_EQ(numberFromWord({"2.5", true}), std::nullopt);
}

TEST(ScenarioValue, ComparisonsByKind) {
    using Op = CompareOp;
    struct Case {
        json found;
        Op op;
        json expected;
        // Empty when the operator has no meaning for the operands, such as Less on strings,
        // booleans or arrays. Equality between different kinds does have an answer: "5" and 5 are
        // simply unequal.
        std::optional<bool> holds;
    };
    // Floating-point cases bracket the tolerance: near 1.5 a gap of 0.00009 passes and 0.0002
    // fails; near 100000 a gap of 5 passes and 11 fails. The two large integers differ by 1, which
    // that tolerance would swallow. Arrays apply the same rules element by element and must match
    // in length.
    const Case cases[] = {
        {3, Op::Equal, 3, true},
        {3, Op::NotEqual, 3, false},
        {3, Op::Less, 4, true},
        {3, Op::LessEqual, 3, true},
        {3, Op::Greater, 3, false},
        {3, Op::GreaterEqual, 2, true},
        {3, Op::Equal, 3.0, true},
        {2147483647, Op::Equal, 2147483646, false},  // whole numbers compare exactly
        {static_cast<double>(0.1f), Op::Equal, 0.1, true},
        {1.5, Op::Equal, 1.50009, true},
        {1.5, Op::Equal, 1.5002, false},
        {100000.0, Op::Equal, 100005.0, true},  // the tolerance grows with the magnitude
        {100000.0, Op::Equal, 100011.0, false},
        {1.5, Op::Less, 1.50005, false},  // equal within the tolerance is not less
        {1.5, Op::LessEqual, 1.50005, true},
        {1.5, Op::Greater, 1.4, true},
        {true, Op::Equal, true, true},
        {true, Op::NotEqual, false, true},
        {true, Op::Equal, 1, false},
        {"a", Op::Equal, "a", true},
        {"a", Op::NotEqual, "A", true},
        {"5", Op::Equal, 5, false},
        {"5", Op::NotEqual, 5, true},
        {nullptr, Op::Equal, nullptr, true},
        {"/A", Op::Equal, nullptr, false},
        {"a", Op::Less, "b", std::nullopt},
        {true, Op::Greater, false, std::nullopt},
        {"5", Op::Less, 6, std::nullopt},
        {json::array({static_cast<double>(0.1f), 2}), Op::Equal, json::array({0.1, 2}), true},
        {json::array({1, 2}), Op::NotEqual, json::array({1, 2.5}), true},
        {json::array({1, 2}), Op::Equal, json::array({1, 2, 3}), false},
        {json::array({1}), Op::Less, json::array({2}), std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(compareValues(c.found, c.op, c.expected), c.holds)
            << c.found.dump() << " " << compareOpText(c.op) << " " << c.expected.dump();
}

TEST(ScenarioValue, OperatorsReadAndWriteTheSame) {
    // The optional is dereferenced unchecked, so this list may hold only spellings that
    // compareOpFromText accepts.
    for (const char* text : {"==", "!=", "<", "<=", ">", ">="})
        EXPECT_EQ(compareOpText(*compareOpFromText(text)), text);
    for (const char* text : {"=", "=>", "<>", "eq", ""})
        EXPECT_EQ(compareOpFromText(text), std::nullopt);
}

TEST(ScenarioValue, ValuesShowAsScriptsWriteThem) {
    // Widened to double, 0.1f is about 0.1000000015; the short form that identifies the float is
    // shown instead of those digits.
    EXPECT_EQ(formatValue(json(static_cast<double>(0.1f))), "0.1");
    EXPECT_EQ(formatValue(json(0.1)), "0.1");
    // A whole double drops its fraction, so its text reads back as an integer.
    EXPECT_EQ(formatValue(json(1.0)), "1");
    EXPECT_EQ(formatValue(json(1e300)), "1e+300") << "beyond the floats, shown as the double";
    EXPECT_EQ(formatValue(json(12)), "12");
    EXPECT_EQ(formatValue(json("say \"hi\"")), R"("say \"hi\"")");
    EXPECT_EQ(formatValue(json(nullptr)), "null");
    EXPECT_EQ(formatValue(json(false)), "false");
    // Nested values keep a blank after commas and colons, which the JSON library's default dump
    // would leave out.
    EXPECT_EQ(formatValue(json::parse(R"([1, 2.5, "x", {"a": null}])")),
              R"([1, 2.5, "x", {"a": null}])");
}

}  // namespace
}  // namespace ts
