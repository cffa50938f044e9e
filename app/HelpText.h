#pragma once
// Rows of --help: a left column and a description wrapped to the width of a terminal.
#include <cstddef>
#include <string>
#include <string_view>

namespace ts {

/// "  left  description", the description wrapped at `width` columns and its continuation
/// lines indented under its start; ends with a newline.
std::string helpRow(std::string_view left, std::size_t leftWidth, std::string_view description,
                    std::size_t width = 100);

}  // namespace ts
