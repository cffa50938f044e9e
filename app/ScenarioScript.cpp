/*
 * Turns script text into a list of commands, each with its line number, display text and words.
 * load() reads a file and passes it to parse(), which cuts the text into lines, refuses control
 * characters and lets splitLine() separate the words. The first malformed line ends the work with
 * a ParseError, so a caller gets either the whole script or none of it.
 */
#include "app/ScenarioScript.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>

namespace ts {
namespace {

ScenarioScript::ParseError lineError(int line, const std::string& what) {
    return ScenarioScript::ParseError(line, fmt::format("line {}: {}", line, what));
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

bool isControl(char c) {
    // The cast matters where char is signed: bytes from 0x80 up, as in UTF-8 text, would be
    // negative and count as control characters.
    const auto u = static_cast<unsigned char>(c);
    return (u < 0x20 && c != '\t') || u == 0x7f;
}

std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

// Splits one line; fills `words` and returns the length of the line before any comment.
std::size_t splitLine(std::string_view line, int number, std::vector<ScenarioScript::Word>& words) {
    std::size_t i = 0;
    const std::size_t n = line.size();
    while (true) {
        while (i < n && isBlank(line[i])) ++i;
        if (i == n) return n;
        // Only the start of a word is tested here, so a `#` further inside an unquoted word is
        // left to the loop below.
        if (line[i] == '#') return i;
        ScenarioScript::Word word;
        if (line[i] == '"') {
            const std::size_t start = i++;
            word.quoted = true;
            bool closed = false;
            while (i < n) {
                const char c = line[i];
                if (c == '"') {
                    closed = true;
                    ++i;
                    break;
                }
                if (c == '\\') {
                    if (i + 1 == n)
                        throw lineError(number, "a backslash ends the line inside a quoted word");
                    const char e = line[i + 1];
                    if (e != '"' && e != '\\')
                        throw lineError(
                            number,
                            fmt::format("unknown escape \\{} in a quoted word (only \\\" and "
                                        "\\\\ are escapes)",
                                        isControl(e) ? '?' : e));
                    // Only the escaped character is kept and both are stepped over, so "a\"b"
                    // yields a"b and the inner quote does not close the word.
                    word.text += e;
                    i += 2;
                    continue;
                }
                word.text += c;
                ++i;
            }
            if (!closed)
                throw lineError(
                    number,
                    fmt::format("the quoted word starting at column {} has no closing quote",
                                start + 1));
            if (i < n && !isBlank(line[i]))
                throw lineError(
                    number,
                    fmt::format("a closing quote must be followed by a blank (column {})", i + 1));
        } else {
            const std::size_t start = i;
            while (i < n && !isBlank(line[i])) {
                if (line[i] == '"')
                    throw lineError(
                        number, fmt::format("a quote inside a word (column {}); put the whole word "
                                            "in quotes",
                                            i + 1));
                ++i;
            }
            word.text = std::string(line.substr(start, i - start));
        }
        words.push_back(std::move(word));
    }
}

}  // namespace

ScenarioScript::ParseError::ParseError(int line, const std::string& what)
    : std::runtime_error(what), line_(line) {}

ScenarioScript ScenarioScript::parse(std::string_view text) {
    ScenarioScript script;
    int number = 0;
    std::size_t pos = 0;
    // With `<=`, text after the last newline is read as a line too, even when empty. Setting pos
    // one past the end then stops the loop, so empty text gives one blank line and no command.
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++number;
        // Removed before the control check, so files with CRLF line ends are accepted while a
        // carriage return anywhere else is refused.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        for (std::size_t i = 0; i < line.size(); ++i)
            if (isControl(line[i]))
                throw lineError(number, fmt::format("control character 0x{:02x} at column {}",
                                                    static_cast<unsigned char>(line[i]), i + 1));
        Command command;
        command.line = number;
        const std::size_t used = splitLine(line, number, command.words);
        // Lines without a command are dropped after being counted, so the numbers still match the
        // file.
        if (command.words.empty()) continue;
        command.text = std::string(trimBlanks(line.substr(0, used)));
        script.commands_.push_back(std::move(command));
    }
    return script;
}

ScenarioScript ScenarioScript::load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ParseError(0, fmt::format("{}: cannot be read", file.string()));
    std::stringstream buffer;
    buffer << in.rdbuf();
    // Only a read error on the file counts. An empty file sets the fail state of `buffer`, not the
    // bad state of `in`, and gives an empty script.
    if (in.bad()) throw ParseError(0, fmt::format("{}: cannot be read", file.string()));
    try {
        return parse(buffer.str());
    } catch (const ParseError& e) {
        // The message already holds "line N: ", so the file name goes in front and the line number
        // is passed on unchanged.
        throw ParseError(e.line(), fmt::format("{}: {}", file.string(), e.what()));
    }
}

}  // namespace ts
