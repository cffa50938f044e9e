#pragma once
// Seedable uniform random numbers; the same seed gives the same sequence on every platform.
#include <cstdint>
#include <random>

namespace ts {

class Random {
  public:
    /// Starts the sequence of `seed` (the generator's classic default when none is given).
    explicit Random(std::uint32_t seed = 5489u);

    /// Restarts the sequence of `seed`.
    void seed(std::uint32_t seed);
    /// Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int range(int minInclusive, int maxExclusive);
    /// Uniform float in [min, max], both ends reachable; min when max <= min or either is
    /// NaN or infinite.
    float range(float min, float max);

  private:
    std::mt19937 engine_;
};

}  // namespace ts
