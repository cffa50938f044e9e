/*
 * Reads points and margins from JSON arrays through one shared helper, which checks the length and
 * each number and reports a mismatch with the codec's own type name as the expected form.
 */
#include "engine/ui/LayoutCodecs.h"

#include <array>
#include <cmath>

namespace ts {
namespace {
// Reads exactly N finite numbers, or reports the expected form.
template <std::size_t N>
std::array<float, N> readNumbers(const json& j, const std::string& expected) {
    if (!j.is_array() || j.size() != N) detail::mismatch(expected, j);
    std::array<float, N> out{};
    for (std::size_t i = 0; i < N; ++i) {
        if (!j[i].is_number() || !std::isfinite(j[i].get<double>())) detail::mismatch(expected, j);
        out[i] = j[i].get<float>();
    }
    return out;
}
}  // namespace

void FieldCodec<Vec2>::fromJson(const json& j, Vec2& v, FieldContext&) {
    // Both numbers are read before `v` is assigned.
    auto [x, y] = readNumbers<2>(j, typeName());
    v = {x, y};
}

void FieldCodec<Margin>::fromJson(const json& j, Margin& m, FieldContext&) {
    // The order is that of Margin's members, so the aggregate assignment below depends on their
    // declaration order.
    auto [l, b, r, t] = readNumbers<4>(j, typeName());
    m = {l, b, r, t};
}

}  // namespace ts
