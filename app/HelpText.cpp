/*
 * Builds one help row by padding the left column to a fixed indent and then placing the
 * description word by word, with a line break before a word that would pass the width.
 */
#include "app/HelpText.h"

namespace ts {

std::string helpRow(std::string_view left, std::size_t leftWidth, std::string_view description,
                    std::size_t width) {
    std::string row = "  " + std::string(left);
    // Two spaces before the left column and two after it: a leftWidth of 10 starts the description
    // at column 14.
    const std::size_t indent = 2 + leftWidth + 2;
    // A left column wider than planned gets the description on a line of its own.
    if (row.size() + 2 > indent)
        row += "\n" + std::string(indent, ' ');
    else
        row += std::string(indent - row.size(), ' ');
    std::size_t column = indent;
    bool first = true;
    std::size_t i = 0;
    while (i < description.size()) {
        while (i < description.size() && description[i] == ' ') ++i;
        std::size_t end = description.find(' ', i);
        if (end == std::string_view::npos) end = description.size();
        // Reached when only spaces were left.
        if (end == i) break;
        const std::string_view word = description.substr(i, end - i);
        // With an indent of 14 and a width of 20, `alpha` ends at 19 and a one-letter word would
        // need 21, so it wraps. The first word on a line is not wrapped, so an overlong one runs
        // past the width.
        if (!first && column + 1 + word.size() > width) {
            row += "\n" + std::string(indent, ' ');
            column = indent;
            first = true;
        }
        if (!first) {
            row += ' ';
            ++column;
        }
        row += word;
        column += word.size();
        first = false;
        i = end;
    }
    return row + "\n";
}

}  // namespace ts
