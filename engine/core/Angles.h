#pragma once
// Degrees are what scene files and transforms speak; the physics and trigonometry work in
// radians. One pair of factors, so every conversion agrees to the last bit.
#include <numbers>

namespace ts {

/// Half a turn, in radians.
inline constexpr float kPi = std::numbers::pi_v<float>;
/// Degrees per radian.
inline constexpr float kRadToDeg = 180.f / std::numbers::pi_v<float>;
/// Radians per degree.
inline constexpr float kDegToRad = std::numbers::pi_v<float> / 180.f;

}  // namespace ts
