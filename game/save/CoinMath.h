#pragma once
// Coin arithmetic that saturates at the 32-bit limits instead of overflowing.
#include <cstdint>
#include <limits>

namespace ts {

/// balance + amount, clamped to the range of a 32-bit signed integer.
constexpr std::int32_t addCoins(std::int32_t balance, std::int32_t amount) {
    std::int64_t s = static_cast<std::int64_t>(balance) + amount;
    if (s > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (s < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(s);
}

}  // namespace ts
