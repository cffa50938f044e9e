#include "engine/services/Random.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace ts {

Random::Random(std::uint32_t seed) : engine_(seed) {}

void Random::seed(std::uint32_t seed) {
    engine_.seed(seed);
}

int Random::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The library distributions are free to differ between implementations; our own rejection
    // sampling over the fully specified generator keeps runs identical everywhere.
    const std::uint64_t span =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    constexpr std::uint64_t kOutputs = std::uint64_t{1} << 32;
    const std::uint64_t limit = kOutputs - kOutputs % span;
    std::uint64_t draw = engine_();
    while (draw >= limit) draw = engine_();
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) +
                            static_cast<std::int64_t>(draw % span));
}

float Random::range(float min, float max) {
    if (!(max > min)) return min;  // also catches NaN
    if (!std::isfinite(min) || !std::isfinite(max)) return min;
    const double unit = static_cast<double>(engine_()) / static_cast<double>(engine_.max());
    const double value = static_cast<double>(min) + (static_cast<double>(max) - min) * unit;
    return std::clamp(static_cast<float>(value), min, max);
}

}  // namespace ts
