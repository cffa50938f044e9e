#pragma once
// Visibility rule of the standard banner: show/hide requests either show and hide it, or destroy
// it. The numbers are stored in scenes, so they are fixed.
#include <array>

namespace ts {

template <class E>
struct EnumNames;

enum class ShowBannerEnum { hideBanner = 0, showBanner = 1 };

template <>
struct EnumNames<ShowBannerEnum> {
    static constexpr std::array<const char*, 2> names{"hideBanner", "showBanner"};
};

}  // namespace ts
