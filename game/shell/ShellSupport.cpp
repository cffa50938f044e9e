#include "game/shell/ShellSupport.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ts::shell {

std::int32_t spendCoins(std::int32_t balance, std::int32_t price) {
    const std::int64_t left = static_cast<std::int64_t>(balance) - price;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        left, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

std::string percentText(float progress) {
    const float scaled = progress * 100.0f;
    // A NaN progress would make the cast undefined; it reads as nothing loaded yet.
    const int whole = std::isfinite(scaled) ? static_cast<int>(std::clamp(scaled, -1e9f, 1e9f)) : 0;
    return std::to_string(whole) + "%";
}

}  // namespace ts::shell
