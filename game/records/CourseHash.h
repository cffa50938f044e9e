#pragma once
// The content hash a level's records are kept under: what the rider meets on the course, read
// from the running scene once the level is placed, so a redesigned level hashes anew without
// anyone keeping a list of courses.
#include <string>

namespace ts {

class Engine;
class SceneObject;

/// Hex text of a 64-bit hash over every active object with a collider (ground, coins, hazards,
/// the finish line), apart from the rider's own: its place, its components' type names and the
/// colliders' configured fields; and over where the rider starts.
std::string courseHash(Engine& engine, const SceneObject& rider);

}  // namespace ts
