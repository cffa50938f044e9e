#pragma once
// Placement kind of an interstitial request: the moment at which a caller asks. Passed on, never
// branched on. The numbers are stored in scenes, so they are fixed.
#include <array>

namespace ts {

template <class E>
struct EnumNames;

enum class Adspref { Menu = 0, Selection = 1, GameEnd = 2, GamePause = 3, JustStatic = 4 };

template <>
struct EnumNames<Adspref> {
    static constexpr std::array<const char*, 5> names{"Menu", "Selection", "GameEnd", "GamePause",
                                                      "JustStatic"};
};

}  // namespace ts
