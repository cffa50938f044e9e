#pragma once
// Catalogue of registered component types, filled by the Registration objects beside each class.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

#include "engine/core/TypeInfo.h"

namespace ts {

class TypeRegistry {
  public:
    /// The process-wide registry (type metadata only; it holds no game state).
    static TypeRegistry& global();

    /// Adds a type; a second type under the same name is a programming error.
    void add(std::unique_ptr<TypeInfo> info);
    /// The type registered under `name`, or null.
    const TypeInfo* find(std::string_view name) const;
    /// The type registered for a C++ type, or null.
    const TypeInfo* find(std::type_index type) const;
    /// Every registered type, by name.
    const std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>>& all() const {
        return byName_;
    }
    /// Creates a component of a registered type, with its type record attached.
    std::unique_ptr<Component> create(const TypeInfo& info) const;

  private:
    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName_;
    std::unordered_map<std::type_index, const TypeInfo*> byType_;
};

}  // namespace ts
