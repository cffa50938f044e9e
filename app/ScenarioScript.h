#pragma once
// A scenario script split into commands: one command per line, words separated by blanks.
//
// A word that starts with `#` begins a comment that runs to the end of the line (a `#` inside a
// word, as in `Coin#2`, is part of the word). A word in double quotes may hold blanks and `#`;
// inside it `\"` stands for a quote and `\\` for a backslash, and no other escape is accepted.
// A quoted word ends at its closing quote, which must be followed by a blank, a comment or the
// end of the line. Blank lines and comment lines hold no command.
#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace ts {

class ScenarioScript {
  public:
    /// One word of a command; `quoted` tells "5" (text) from 5 (a number).
    struct Word {
        std::string text;
        bool quoted = false;
        bool operator==(const Word&) const = default;
    };
    /// One command: its line number (from 1), its source text and its words.
    struct Command {
        int line = 0;
        /// The line without surrounding blanks and trailing comment, as failure messages show it.
        std::string text;
        std::vector<Word> words;
    };
    /// A script that cannot be split; the message names the line and what is wrong.
    class ParseError : public std::runtime_error {
      public:
        ParseError(int line, const std::string& what);
        /// The offending line (from 1).
        int line() const { return line_; }

      private:
        int line_;
    };

    /// Splits `text` into commands; throws ParseError at the first malformed line.
    static ScenarioScript parse(std::string_view text);
    /// Reads and splits a file; throws ParseError (line 0 when the file cannot be read).
    static ScenarioScript load(const std::filesystem::path& file);

    const std::vector<Command>& commands() const { return commands_; }

  private:
    std::vector<Command> commands_;
};

}  // namespace ts
