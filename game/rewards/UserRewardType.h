#pragma once
// The balance a reward of the reward box pays into. The numbers are stored in scenes.
#include <array>
#include <cstdint>

namespace ts {

template <class E>
struct EnumNames;

enum class UserRewardType : std::int32_t { Coins = 0, Gems = 1 };

template <>
struct EnumNames<UserRewardType> {
    static constexpr std::array<const char*, 2> names{"Coins", "Gems"};
};

}  // namespace ts
