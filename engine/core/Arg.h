#pragma once
// The one optional argument of a bindable operation.
#include <string>
#include <variant>

namespace ts {

/// No argument, or an int, float, bool or string.
using Arg = std::variant<std::monostate, int, float, bool, std::string>;

}  // namespace ts
