/*
 * Looks up component types by name or C++ type and creates components from their records. byName_
 * owns the records and byType_ points at them, so both must be filled together in add().
 */
#include "engine/core/TypeRegistry.h"

#include <cassert>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Component.h"

namespace ts {

const FieldInfo* TypeInfo::field(std::string_view n) const {
    for (auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const OperationInfo* TypeInfo::operation(std::string_view n) const {
    for (auto& o : operations)
        if (o.name == n) return &o;
    return nullptr;
}

const char* argKindName(ArgKind k) {
    switch (k) {
        case ArgKind::None:
            return "no argument";
        case ArgKind::Int:
            return "int";
        case ArgKind::Float:
            return "float";
        case ArgKind::Bool:
            return "bool";
        case ArgKind::String:
            return "string";
    }
    return "?";
}

TypeRegistry& TypeRegistry::global() {
    // Built on first call, so Registration objects in different source files can add types during
    // static initialisation in any order.
    static TypeRegistry registry;
    return registry;
}

void TypeRegistry::add(std::unique_ptr<TypeInfo> info) {
    if (byName_.count(info->name)) {
        std::fprintf(stderr, "component type registered twice: %s\n", info->name.c_str());
        std::abort();
    }
    // The pointer and the name are taken before info is moved; the record itself stays at the same
    // address.
    byType_[info->type] = info.get();
    std::string name = info->name;
    byName_.emplace(std::move(name), std::move(info));
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

std::unique_ptr<Component> TypeRegistry::create(const TypeInfo& info) const {
    auto c = info.factory();
    // Stores the address of info, not a copy, so the record must outlive the component.
    c->type_ = &info;
    return c;
}

}  // namespace ts
