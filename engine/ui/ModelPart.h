#pragma once
// One primitive of a model built in code: a basic shape placed in the world. Parts that share a
// `cluster` (numbered within their model) are painted together in the order they were added (a
// wheel's tyre, rim and spokes, which sit inside one another and would otherwise fight over which
// is nearer).
#include <cstdint>

#include "engine/core/Color.h"
#include "engine/core/Quat.h"
#include "engine/core/Vec3.h"
#include "engine/ui/Shape.h"

namespace ts {

struct ModelPart {
    Shape::Kind kind = Shape::Kind::box;
    Vec3 position;
    Quat rotation;
    Vec3 size{1, 1, 1};
    Color color;
    /// 0 plain, up to 1 for a bright highlight where the light glances off it.
    float shine = 0;
    /// 0: painted on its own; otherwise parts with the same number are painted as one.
    std::uint32_t cluster = 0;
    /// Lies flat on the ground (a shadow): painted over the floors, under everything else.
    bool underlay = false;
    /// A piece of the ground along its z axis (see Shape::ground).
    Shape::Ground ground = Shape::Ground::none;

    /// A round rod of `diameter` from `a` to `b` (a cylinder stood along the segment).
    static ModelPart tube(Vec3 a, Vec3 b, float diameter, Color color);
};

/// The rotation that turns +y onto the unit direction `to`.
Quat rotationFromUp(Vec3 to);

}  // namespace ts
