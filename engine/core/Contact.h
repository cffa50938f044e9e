#pragma once
// What a contact hook is told: the other object, and where the two met.
#include "engine/core/Vec3.h"

namespace ts {

class SceneObject;

/// A body touching a collider, or a collider entering a trigger volume, as seen by one side.
struct Contact {
    /// The other side; valid for the whole frame, even if it was destroyed in this frame.
    SceneObject* other = nullptr;
    /// World position of the meeting (the other side's position when not known better).
    Vec3 point;
    /// Unit normal pointing from the other side towards this one (zero when not known).
    Vec3 normal;
};

}  // namespace ts
