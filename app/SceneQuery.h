#pragma once
// Looking things up in the running scene the way the tools show them to people.
#include <string>
#include <vector>

namespace ts {

class Component;
class Engine;
class SceneObject;
struct TypeInfo;

/// The live components of `type` (or derived from it) under every root, kept objects included,
/// depth first in file order: the order a TYPE#k target counts in.
std::vector<Component*> componentsOfType(const Engine& engine, const TypeInfo& type);

/// Whether a component list marks the disabled ones.
enum class DisabledMark { Omit, Show };

/// "Type, Type (disabled), ..." of an object's components, or "none".
std::string componentList(const SceneObject& object, DisabledMark mark = DisabledMark::Show);

}  // namespace ts
