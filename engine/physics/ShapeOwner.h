#pragma once
// What a Box2D fixture stands for in the scene, kept in the fixture's user data: the object
// that receives contacts and is reported to the other side, and the component they come through.
namespace ts {

class Component;
class SceneObject;

struct ShapeOwner {
    /// Receives the contacts of the shape and is reported as the other side of them.
    SceneObject* object = nullptr;
    /// The component the contacts come through (a collider, a track, a bicycle).
    Component* via = nullptr;
    /// Contacts are reported but nothing is pushed apart.
    bool passThrough = false;
    /// Part of a vehicle: kept out of the ground queries and of other vehicles' way.
    bool vehiclePart = false;
    /// Part number the owner gives it (for the kit: frame, wheels, head).
    int part = 0;
};

}  // namespace ts
