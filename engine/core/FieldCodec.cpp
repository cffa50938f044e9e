/*
 * Holds the conversions too long for the header (colours, operation arguments and events) and the
 * helpers that the codecs share. Reading checks a JSON value, throws FieldError when it does not
 * fit, and assigns the field only once the whole value has passed. An event is read binding by
 * binding: the registry gives the type and operation, the FieldContext finds the object, and
 * argFromJson converts the argument to the kind the operation takes. Copying an event uses
 * counterpart to move its targets onto the copied objects.
 */
#include "engine/core/FieldCodec.h"

#include <fmt/format.h>

#include <array>

#include "engine/core/HexColor.h"

namespace ts {
namespace detail {

// The table is built on first use, with each kind at the index of its enum value. Its size comes
// from FieldKind::Other, so Other must stay the last enumerator: a kind after it would index past
// the end.
const FieldType& plainType(FieldKind kind) {
    static const auto types = [] {
        std::array<FieldType, static_cast<std::size_t>(FieldKind::Other) + 1> all{};
        for (std::size_t i = 0; i < all.size(); ++i) all[i].kind = static_cast<FieldKind>(i);
        return all;
    }();
    return types[static_cast<std::size_t>(kind)];
}

std::string describe(const json& j) {
    // Text over 60 bytes keeps its first 57 and gains three dots, so a large array cannot flood an
    // error message.
    std::string text = j.dump();
    if (text.size() > 60) text = text.substr(0, 57) + "...";
    return std::string(j.type_name()) + " " + text;
}

void mismatch(const std::string& expected, const json& found) {
    throw FieldError("expected " + expected + ", found " + describe(found));
}

std::optional<int> toInt(const json& j) {
    // Unsigned first: a huge unsigned value read as signed would wrap into range.
    if (j.is_number_unsigned()) {
        auto x = j.get<std::uint64_t>();
        if (x <= static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
            return static_cast<int>(x);
    } else if (j.is_number_integer()) {
        // Only signed values get here, since the library counts unsigned ones as integers too and
        // they were taken above. A number written as 3.0 is neither, so it gives nothing.
        auto x = j.get<long long>();
        if (x >= std::numeric_limits<int>::min() && x <= std::numeric_limits<int>::max())
            return static_cast<int>(x);
    }
    return std::nullopt;
}

Component* counterpart(const Component& original, SceneObject& copy) {
    if (!original.type()) return nullptr;
    const SceneObject& src = original.object();
    std::size_t rank = 0;
    // Counts the registered components before the original. With [A, unregistered, B], B has rank
    // 1; on a copy holding [A, B] the second loop passes A, lowers the rank to 0 and returns B.
    // This needs the copy to keep the component order.
    for (std::size_t i = 0; i < src.componentCount() && &src.component(i) != &original; ++i)
        if (src.component(i).type()) ++rank;
    for (std::size_t i = 0; i < copy.componentCount(); ++i) {
        if (!copy.component(i).type()) continue;
        if (rank == 0) return &copy.component(i);
        --rank;
    }
    return nullptr;
}

}  // namespace detail

json FieldCodec<Color>::toJson(const Color& c) {
    auto byte = [](float v) {
        // Clamping first keeps each channel within two hex digits. A channel of 0.5 gives 127.5,
        // rounds to 128 and is written as 80, so a colour read back can differ slightly from the
        // one saved.
        return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * 255));
    };
    return fmt::format("#{:02x}{:02x}{:02x}{:02x}", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}

void FieldCodec<Color>::fromJson(const json& j, Color& c, FieldContext&) {
    if (j.is_string()) {
        if (auto parsed = parseHexColor(j.get<std::string>())) {
            c = *parsed;
            return;
        }
    } else if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        // Alpha starts at 1, so an array of three entries gives an opaque colour.
        float v[4] = {1, 1, 1, 1};
        bool ok = true;
        for (std::size_t i = 0; i < j.size(); ++i) {
            // Channels run from 0 to 1, so [255, 0, 0] is refused rather than clamped.
            if (!j[i].is_number() || j[i].get<double>() < 0 || j[i].get<double>() > 1)
                ok = false;
            else
                v[i] = j[i].get<float>();
        }
        if (ok) {
            c = {v[0], v[1], v[2], v[3]};
            return;
        }
    }
    detail::mismatch(typeName(), j);
}

Arg argFromJson(ArgKind kind, const json& j) {
    switch (kind) {
        case ArgKind::None:
            // Null stands for an absent argument: the event reader passes it when a binding has no
            // "arg".
            if (!j.is_null()) throw FieldError("this operation takes no argument");
            return {};
        case ArgKind::Int:
            if (auto x = detail::toInt(j)) return *x;
            break;
        case ArgKind::Float:
            // Whole numbers are accepted as well. The range is tested as a double because 1e39,
            // for example, has no finite float.
            if (j.is_number() && std::abs(j.get<double>()) <= std::numeric_limits<float>::max())
                return j.get<float>();
            break;
        case ArgKind::Bool:
            if (j.is_boolean()) return j.get<bool>();
            break;
        case ArgKind::String:
            if (j.is_string()) return j.get<std::string>();
            break;
    }
    detail::mismatch(std::string("an argument of type ") + argKindName(kind), j);
}

json argToJson(const Arg& a) {
    return std::visit(
        [](const auto& v) -> json {
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::monostate>)
                return nullptr;
            else
                return v;
        },
        a);
}

json FieldCodec<Event>::toJson(const Event& e) {
    json a = json::array();
    for (auto& b : e.bindings()) {
        json o;
        Component* c = b.target.get();
        // A binding whose component is gone still gets an entry, with a null target and "?" for
        // its type, so entries and bindings match one for one.
        o["target"] = c ? json(c->object().path()) : json(nullptr);
        o["call"] = std::string(c ? c->typeName() : "?") + "." + (b.op ? b.op->name : "?");
        if (!std::holds_alternative<std::monostate>(b.arg)) o["arg"] = argToJson(b.arg);
        a.push_back(std::move(o));
    }
    return a;
}

void FieldCodec<Event>::fromJson(const json& j, Event& e, FieldContext& ctx) {
    if (!j.is_array()) detail::mismatch(typeName(), j);
    // Bindings gather here and replace the event at the end, so an error in the third one leaves
    // the field untouched. The replacement also drops listeners added by code.
    Event out;
    for (std::size_t i = 0; i < j.size(); ++i) {
        const json& b = j[i];
        auto where = [&](const std::string& what) {
            return FieldError("binding " + std::to_string(i) + ": " + what);
        };
        if (!b.is_object() || !b.contains("target") || !b.contains("call") ||
            !b["target"].is_string() || !b["call"].is_string())
            throw where("expected {\"target\": path, \"call\": \"Type.operation\"}, found " +
                        detail::describe(b));
        // Refusing unknown keys makes a misspelt "arg" an error instead of a silently missing
        // argument.
        for (auto& [key, value] : b.items())
            if (key != "target" && key != "call" && key != "arg")
                throw where("unknown key \"" + key + "\" (keys: target, call, arg)");
        std::string call = b["call"].get<std::string>();
        // Splits at the first dot: "Door.open" gives type Door and operation open.
        auto dot = call.find('.');
        if (dot == std::string::npos) throw where("\"call\" must read \"Type.operation\"");
        std::string typeName = call.substr(0, dot), opName = call.substr(dot + 1);
        const TypeInfo* type = ctx.registry().find(typeName);
        if (!type) throw where("unknown component type \"" + typeName + "\"");
        const OperationInfo* op = type->operation(opName);
        if (!op) throw where("type " + typeName + " has no operation \"" + opName + "\"");
        SceneObject* target;
        try {
            target = &ctx.resolveObject(b["target"].get<std::string>());
        } catch (const FieldError& err) {
            throw where(err.what());
        }
        Component* comp = nullptr;
        // The first matching component wins, so of two on one object the binding gets the earlier.
        for (std::size_t k = 0; k < target->componentCount() && !comp; ++k)
            if (type->isInstance(target->component(k))) comp = &target->component(k);
        if (!comp)
            throw where("the object \"" + b["target"].get<std::string>() + "\" carries no " +
                        typeName);
        Arg arg;
        if (op->arg != ArgKind::None && !b.contains("arg"))
            throw where(opName + " takes an argument of type " + argKindName(op->arg));
        try {
            arg = argFromJson(op->arg, b.contains("arg") ? b["arg"] : json(nullptr));
        } catch (const FieldError& err) {
            throw where(err.what());
        }
        out.addBinding({Ref<Component>(comp), op, std::move(arg)});
    }
    e = std::move(out);
}

void FieldCodec<Event>::copy(const Event& s, Event& d, const Remap& remap) {
    Event out;
    // Each binding is taken by value, because its target may be changed below and the source must
    // stay as it is.
    for (auto b : s.bindings()) {
        if (Component* c = b.target.get()) {
            SceneObject* o = remap(&c->object());
            // A target that remap leaves in place is kept. Otherwise it moves to the matching
            // component, and if there is none the target is empty and Event::invoke passes over
            // the binding.
            if (o != &c->object()) b.target = Ref<Component>(detail::counterpart(*c, *o));
        }
        out.addBinding(std::move(b));
    }
    d = std::move(out);
}

}  // namespace ts
