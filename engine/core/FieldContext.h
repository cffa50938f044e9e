#pragma once
// What a configured field needs while it is read from a scene file or a script.
#include <stdexcept>
#include <string>
#include <string_view>

namespace ts {

class SceneObject;
class TypeRegistry;

/// A value that does not fit its field; the message says what was expected.
class FieldError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

/// Resolves references and checks asset names for the field codecs.
class FieldContext {
  public:
    virtual ~FieldContext() = default;
    /// The object at a path from the scene root; throws FieldError when dangling or ambiguous.
    virtual SceneObject& resolveObject(std::string_view path) = 0;
    /// Throws FieldError unless an asset of that kind and name exists.
    virtual void checkAsset(std::string_view kind, std::string_view name) = 0;
    /// The registry that names component types and operations.
    virtual const TypeRegistry& registry() const = 0;
};

}  // namespace ts
