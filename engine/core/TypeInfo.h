#pragma once
// Reflection records of one component type: its factory, configured fields and operations.
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Arg.h"

namespace ts {

class Component;
class FieldContext;
class SceneObject;

/// Maps an object of a copied subtree to its copy (identity for objects outside it).
using Remap = std::function<SceneObject*(SceneObject*)>;

/// Kind of the single argument an operation takes.
enum class ArgKind { None, Int, Float, Bool, String };

/// What a configured field holds, for tools that walk values without reading type names.
enum class FieldKind {
    Int,
    Float,
    Bool,
    String,
    Enum,
    Vec2,
    Vec3,
    /// Euler degrees [x, y, z].
    Rotation,
    Color,
    /// A named asset (material, sprite, clip, ...).
    Asset,
    /// A path to an object.
    ObjectReference,
    /// A path to an object carrying the component.
    ComponentReference,
    /// Entries of the type `FieldType::element`.
    Array,
    /// A JSON object of named members.
    Record,
    /// A list of bindings to operations.
    Event,
    /// A value of a codec of its own; read and written as its JSON.
    Other,
};

/// The structured type of a field: its kind, and the entries' type for arrays.
struct FieldType {
    FieldKind kind = FieldKind::Other;
    /// The type of an array's entries; null for the other kinds. Static storage.
    const FieldType* element = nullptr;

    /// True for object and component references, whose JSON is a path.
    bool isReference() const {
        return kind == FieldKind::ObjectReference || kind == FieldKind::ComponentReference;
    }
};

/// One configured field, read and written as JSON.
struct FieldInfo {
    std::string name;
    /// Human-readable type, used in error messages ("int", "array of object reference").
    std::string typeName;
    /// What the field holds; never null (static storage).
    const FieldType* type = nullptr;
    std::function<nlohmann::json(const Component&)> get;
    /// Throws FieldError when the value does not fit.
    std::function<void(Component&, const nlohmann::json&, FieldContext&)> set;
    /// Copies the value between two components of the type, remapping references.
    std::function<void(const Component&, Component&, const Remap&)> copy;
};

/// One bindable operation.
struct OperationInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    /// True when calling it starts a routine on the component.
    bool isRoutine = false;
    std::function<void(Component&, const Arg&)> invoke;
};

/// Everything the engine knows of one registered component type.
struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> factory;
    /// True when the component is of this type or one derived from it.
    std::function<bool(const Component&)> isInstance;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;

    const FieldInfo* field(std::string_view n) const;
    const OperationInfo* operation(std::string_view n) const;
};

/// Name of an argument kind, for messages.
const char* argKindName(ArgKind k);

}  // namespace ts
