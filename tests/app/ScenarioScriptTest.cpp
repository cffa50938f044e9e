/*
 * Checks how ScenarioScript turns script text into commands, each with its words, its 1-based
 * source line and its trimmed text. Well-formed scripts are parsed and the commands compared;
 * malformed ones must throw a ParseError whose line and message locate the fault. Expected words
 * are built with bare and quoted, so a case gives both the unescaped text and whether it stood in
 * quotes. The load test repeats this through real files in a temporary directory.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/ScenarioScript.h"

namespace ts {
namespace {

using Word = ScenarioScript::Word;

// The flag is false because no quotes surrounded the word; value conversion depends on it, reading
// a bare 5 as a number and a quoted one as a string.
Word bare(std::string t) {
    return {std::move(t), false};
}
Word quoted(std::string t) {
    return {std::move(t), true};
}

TEST(ScenarioScript, SplitsLinesIntoWords) {
    struct Case {
        const char* text;
        std::vector<Word> words;
    };
    // A # opens a comment only where a word could start: "Coin#2.speed == 3 # a comment" keeps the
    // first # and drops everything from the second. Inside quotes it is plain text.
    const Case cases[] = {
        {"frames 10", {bare("frames"), bare("10")}},
        {"  \tframes\t 10  ", {bare("frames"), bare("10")}},
        {"expect log \"Level 1 started\"",
         {bare("expect"), bare("log"), quoted("Level 1 started")}},
        {"expect X == \"5\"", {bare("expect"), bare("X"), bare("=="), quoted("5")}},
        {"set A.b \"\"", {bare("set"), bare("A.b"), quoted("")}},
        {R"(print "say \"hi\" \\ bye")", {bare("print"), quoted(R"(say "hi" \ bye)")}},
        {"expect log \"# not a comment\"",
         {bare("expect"), bare("log"), quoted("# not a comment")}},
        {"expect Coin#2.speed == 3 # a comment",
         {bare("expect"), bare("Coin#2.speed"), bare("=="), bare("3")}},
        {"click /Canvas/Play#x", {bare("click"), bare("/Canvas/Play#x")}},
        {"frames 1#2", {bare("frames"), bare("1#2")}},
        {"print \"a\"\t# after a quoted word", {bare("print"), quoted("a")}},
        {"print \"ünïcode ✓\"", {bare("print"), quoted("ünïcode ✓")}},
    };
    for (const auto& c : cases) {
        ScenarioScript s = ScenarioScript::parse(c.text);
        // Asserted, not merely expected, because the lines below index the first command.
        ASSERT_EQ(s.commands().size(), 1u) << c.text;
        EXPECT_EQ(s.commands()[0].words, c.words) << c.text;
        EXPECT_EQ(s.commands()[0].line, 1) << c.text;
    }
}

TEST(ScenarioScript, KeepsLineNumbersAndTextAcrossCommentsAndBlankLines) {
    ScenarioScript s = ScenarioScript::parse(
        "# a scenario\r\n"
        "\n"
        "   \n"
        "frames 2   # wait a little\r\n"
        "    # indented comment\n"
        "\texpect scene == \"Main Menu\"\n"
        "relaunch");
    ASSERT_EQ(s.commands().size(), 3u);
    EXPECT_EQ(s.commands()[0].line, 4);
    EXPECT_EQ(s.commands()[0].text, "frames 2");
    EXPECT_EQ(s.commands()[1].line, 6);
    // The text keeps the quotes as written, while the words hold the unquoted form.
    EXPECT_EQ(s.commands()[1].text, "expect scene == \"Main Menu\"");
    EXPECT_EQ(s.commands()[2].line, 7);
    EXPECT_EQ(s.commands()[2].text, "relaunch");
}

TEST(ScenarioScript, EmptyAndCommentOnlyScriptsHoldNoCommands) {
    for (const char* text : {"", "\n\n", "# only\n   # comments", "\r\n\t\r\n"})
        EXPECT_TRUE(ScenarioScript::parse(text).commands().empty()) << text;
}

TEST(ScenarioScript, MalformedLinesNameTheirLine) {
    struct Case {
        const char* text;
        int line;
        const char* says;
    };
    // C++ escapes apply first: the second case hands the parser a backslash followed by the letter
    // n, not a newline.
    const Case cases[] = {
        {"frames 1\nprint \"open", 2, "no closing quote"},
        {"print \"a\\nb\"", 1, "unknown escape \\n"},
        {"frames 1\n\nprint \"ends \\", 3, "backslash ends the line"},
        {"print \"a\"b", 1, "must be followed by a blank"},
        {"print a\"b\"", 1, "quote inside a word"},
        {"frames 1\nframes\x01 2", 2, "control character 0x01"},
    };
    for (const auto& c : cases) {
        try {
            ScenarioScript::parse(c.text);
            // Without this, input that parses without throwing would pass unnoticed; being
            // non-fatal, it lets the remaining cases run.
            ADD_FAILURE() << "no error for: " << c.text;
        } catch (const ScenarioScript::ParseError& e) {
            EXPECT_EQ(e.line(), c.line) << c.text;
            EXPECT_NE(std::string(e.what()).find("line " + std::to_string(c.line) + ": "),
                      std::string::npos)
                << e.what();
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
}

TEST(ScenarioScript, NulBytesInsideTheTextAreRefused) {
    // The explicit length of 19 carries the text past the NUL; built from the bare literal, the
    // string would end at "print a", a valid command.
    const std::string text("frames 1\nprint a\0b\n", 19);
    try {
        ScenarioScript::parse(text);
        FAIL() << "a NUL byte was accepted";
    } catch (const ScenarioScript::ParseError& e) {
        EXPECT_EQ(e.line(), 2);
    }
}

TEST(ScenarioScript, LoadReadsAFileAndNamesItInErrors) {
    const auto dir = std::filesystem::temp_directory_path() / "trailspin-script-test";
    std::filesystem::create_directories(dir);
    const auto good = dir / "good.scn", bad = dir / "bad.scn";
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before load reads it.
    std::ofstream(good) << "frames 3\nexpect scene == \"A\"\n";
    std::ofstream(bad) << "frames 3\nprint \"x\n";
    EXPECT_EQ(ScenarioScript::load(good).commands().size(), 2u);
    try {
        ScenarioScript::load(bad);
        FAIL();
    } catch (const ScenarioScript::ParseError& e) {
        EXPECT_EQ(e.line(), 2);
        EXPECT_NE(std::string(e.what()).find(bad.string() + ": line 2:"), std::string::npos)
            << e.what();
    }
    try {
        ScenarioScript::load(dir / "missing.scn");
        FAIL();
    } catch (const ScenarioScript::ParseError& e) {
        EXPECT_EQ(e.line(), 0);
        EXPECT_NE(std::string(e.what()).find("cannot be read"), std::string::npos);
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace ts
