#pragma once
// Size kind of the standard banner. The numbers are stored in scenes and start at 1 (there is no
// member 0), so the field codec maps names and numbers itself instead of by position. A number
// outside the three members is kept as it is: the banner request gives it the smart-banner size.
#include <array>
#include <limits>
#include <string>

#include "engine/core/FieldCodec.h"

namespace ts {

enum class BannerType { Simple_Banner = 1, Smart_Banner = 2, Adaptive_Banner = 3 };

/// Scene-file form of BannerType: a member name, or its number 1 to 3.
template <>
struct FieldCodec<BannerType> {
    static constexpr std::array<const char*, 3> names{"Simple_Banner", "Smart_Banner",
                                                      "Adaptive_Banner"};
    static std::string typeName() {
        return "enum (Simple_Banner = 1, Smart_Banner = 2, Adaptive_Banner = 3)";
    }
    static json toJson(BannerType v) {
        int i = static_cast<int>(v);
        return i >= 1 && i <= 3 ? json(std::string(names[static_cast<std::size_t>(i - 1)]))
                                : json(i);
    }
    static void fromJson(const json& j, BannerType& v, FieldContext&) {
        if (j.is_string()) {
            for (std::size_t i = 0; i < names.size(); ++i)
                if (names[i] == j.get<std::string>()) {
                    v = static_cast<BannerType>(i + 1);
                    return;
                }
        } else if (j.is_number_integer()) {
            const auto i = j.get<long long>();
            if (i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max()) {
                v = static_cast<BannerType>(static_cast<int>(i));
                return;
            }
        }
        detail::mismatch(typeName(), j);
    }
    static void copy(BannerType s, BannerType& d, const Remap&) { d = s; }
};

}  // namespace ts
