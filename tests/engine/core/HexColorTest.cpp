/*
 * Checks parseHexColor from both sides: accepted spellings must give the right channel values, and
 * malformed text must give an empty result.
 */
#include <gtest/gtest.h>

#include "engine/core/HexColor.h"

namespace ts {
namespace {

TEST(HexColor, ReadsTheAssetFileForms) {
    struct Case {
        const char* text;
        Color expected;
    };
    // The short form doubles each digit, so "#f80" reads as ff, 88, 00 and its green is 136 / 255.
    // Without alpha digits, alpha is 1.
    const Case cases[] = {
        {"#ffffff", {1, 1, 1, 1}},
        {"#000000", {0, 0, 0, 1}},
        {"#FF8000", {1, 128 / 255.f, 0, 1}},
        {"#f80", {1, 136 / 255.f, 0, 1}},
        {"#11223380", {17 / 255.f, 34 / 255.f, 51 / 255.f, 128 / 255.f}},
    };
    for (const Case& c : cases) {
        const auto got = parseHexColor(c.text);
        ASSERT_TRUE(got) << c.text;
        EXPECT_FLOAT_EQ(got->r, c.expected.r) << c.text;
        EXPECT_FLOAT_EQ(got->g, c.expected.g) << c.text;
        EXPECT_FLOAT_EQ(got->b, c.expected.b) << c.text;
        EXPECT_FLOAT_EQ(got->a, c.expected.a) << c.text;
    }
}

TEST(HexColor, RefusesAnythingElse) {
    // A wrong digit count or one trailing space is enough to refuse.
    for (const char* text : {"", "#", "ffffff", "#ffff", "#fffffff", "#gggggg", "#12345 ", "red"})
        EXPECT_FALSE(parseHexColor(text)) << '"' << text << '"';
}

}  // namespace
}  // namespace ts
