#pragma once
// Scene-file forms of the layout's value types: a point [x, y] and a margin [l, b, r, t].
#include "engine/core/FieldCodec.h"
#include "engine/core/Vec2.h"
#include "engine/ui/Margin.h"

namespace ts {

template <>
struct FieldCodec<Vec2> {
    static std::string typeName() { return "pair [x, y]"; }
    static const FieldType& fieldType() { return detail::plainType(FieldKind::Vec2); }
    static json toJson(Vec2 v) { return json::array({v.x, v.y}); }
    static void fromJson(const json& j, Vec2& v, FieldContext&);
    static void copy(Vec2 s, Vec2& d, const Remap&) { d = s; }
};

template <>
struct FieldCodec<Margin> {
    static std::string typeName() { return "margin [left, bottom, right, top]"; }
    static json toJson(const Margin& m) { return json::array({m.left, m.bottom, m.right, m.top}); }
    static void fromJson(const json& j, Margin& m, FieldContext&);
    static void copy(const Margin& s, Margin& d, const Remap&) { d = s; }
};

}  // namespace ts
