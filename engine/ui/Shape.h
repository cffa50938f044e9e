#pragma once
// The simple look of a 3D object for the front ends: a basic shape of a size and colour,
// centred on the object's position and turned with it.
#include <array>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vec3.h"

namespace ts {

template <class E>
struct EnumNames;

class Shape : public Component {
  public:
    /// Ribbon: a flat strip along z, for roads and tracks. Wedge: a ramp rising along +z from
    /// the bottom of the box to its top (the sides of slopes). Ring: a cylinder with a hole
    /// through it along y (tyres, hoops).
    enum class Kind { box, cylinder, sphere, plane, ribbon, wedge, ring };

    Kind shape = Kind::box;
    /// Extent along the object's x, y and z axes, in metres.
    Vec3 size{1, 1, 1};
    Color color;
    /// 0 plain, up to 1 for a bright highlight where the light glances off it (metal, coins).
    float shine = 0;
    /// Pieces of ground laid along the object's z axis, painted so that where they meet nothing
    /// shows through: a `surface` paints its top with the floors (lower first, however small
    /// or steep); a `fill` (the body under a surface) shows only its walls towards x, painted
    /// in view order like a surface's; the faces where pieces meet and a fill's top go first.
    enum class Ground { none, surface, fill };
    Ground ground = Ground::none;
};

template <>
struct EnumNames<Shape::Ground> {
    static constexpr std::array<const char*, 3> names{"none", "surface", "fill"};
};

template <>
struct EnumNames<Shape::Kind> {
    static constexpr std::array<const char*, 7> names{"box",    "cylinder", "sphere", "plane",
                                                      "ribbon", "wedge",    "ring"};
};

}  // namespace ts
