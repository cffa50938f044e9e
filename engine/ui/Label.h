#pragma once
// A line of text on a canvas: what it says, its colour, size and horizontal alignment.
#include <array>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace ts {

template <class E>
struct EnumNames;

class Label : public Component {
  public:
    /// Where the text sits inside the object's layout rectangle.
    enum class Alignment { left, center, right };

    std::string text;
    Color color{0.1f, 0.1f, 0.1f, 1};
    /// Height of a line in canvas pixels (of the 1280x720 reference canvas).
    int fontSize = 24;
    Alignment alignment = Alignment::center;
};

template <>
struct EnumNames<Label::Alignment> {
    static constexpr std::array<const char*, 3> names{"left", "center", "right"};
};

}  // namespace ts
