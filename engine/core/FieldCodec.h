/*
 * Gives each supported field type one set of static functions: a name for messages, a structured
 * FieldType, JSON conversion both ways, and a copy between object trees. Vectors and records are
 * built from the codecs of their entries and members, so types nest and an error gathers the entry
 * or member it came from on its way out. Reading takes a FieldContext, through which references
 * and assets are looked up or checked. Copying takes a Remap, which tells references where their
 * object now stands; plain values ignore it.
 */
#pragma once
// How each kind of configured field is read from and written to JSON. A field of a type with no
// codec fails to compile at its registration.
#include <array>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/AssetRef.h"
#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/FieldContext.h"
#include "engine/core/Quat.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Vec3.h"

namespace ts {

using json = nlohmann::json;

/// Names of an enum's members, in value order from 0; specialise beside the enum.
template <class E>
struct EnumNames;

// Declared early because the condition that selects the record codec names this type, while its
// definition further down needs the codecs.
template <class R>
class RecordBuilder;

// The second parameter is there for enable_if and void_t, which let one specialisation cover a
// whole family of types, such as enums or records.
template <class T, class = void>
struct FieldCodec {
    // The condition depends on T, so it fails only when a codec for an unsupported type is really
    // used, not when this header is parsed.
    static_assert(sizeof(T) == 0, "this type cannot be a configured field");
};

/// The structured type of a field of C++ type T: its codec's `fieldType()`, else Enum for enums
/// and Other for the rest. Static storage.
template <class T>
const FieldType& fieldTypeOf();

namespace detail {
/// The one FieldType of a kind without entries.
const FieldType& plainType(FieldKind kind);
std::string describe(const json& j);
[[noreturn]] void mismatch(const std::string& expected, const json& found);
std::string jsonToText(const json& j);
/// A JSON whole number that fits a 32-bit int (unsigned ones included), or nothing.
std::optional<int> toInt(const json& j);
/// The component on `copy` that stands where `original` stands on its own object, counting
/// only the components a copy carries (registered types); null when there is none.
Component* counterpart(const Component& original, SceneObject& copy);
}  // namespace detail

template <>
struct FieldCodec<int> {
    static std::string typeName() { return "int"; }
    static const FieldType& fieldType() { return detail::plainType(FieldKind::Int); }
    static json toJson(int v) { return v; }
    // The field is written only after the value has passed. Every reader here keeps to this, so a
    // FieldError leaves the field with its old value.
    static void fromJson(const json& j, int& v, FieldContext&) {
        if (auto x = detail::toInt(j)) {
            v = *x;
            return;
        }
        detail::mismatch("int (32-bit whole number)", j);
    }
    static void copy(int s, int& d, const Remap&) { d = s; }
};

template <class F>
struct FieldCodec<F, std::enable_if_t<std::is_floating_point_v<F>>> {
    static std::string typeName() { return std::is_same_v<F, float> ? "float" : "double"; }
    static const FieldType& fieldType() { return detail::plainType(FieldKind::Float); }
    static json toJson(F v) { return v; }
    static void fromJson(const json& j, F& v, FieldContext&) {
        if (!j.is_number()) detail::mismatch(typeName(), j);
        // Read as a double whatever F is, so the range can be tested before narrowing. For a float
        // field 1e39 is a valid double but lies above the limit of about 3.4e38, and is refused.
        double d = j.get<double>();
        // Out of range of the field's type would read as infinity.
        if (!std::isfinite(d) || std::abs(d) > std::numeric_limits<F>::max())
            detail::mismatch(typeName(), j);
        v = static_cast<F>(d);
    }
    static void copy(F s, F& d, const Remap&) { d = s; }
};

template <>
struct FieldCodec<bool> {
    static std::string typeName() { return "bool"; }
    static const FieldType& fieldType() { return detail::plainType(FieldKind::Bool); }
    static json toJson(bool v) { return v; }
    static void fromJson(const json& j, bool& v, FieldContext&) {
        // Numbers do not stand in for truth values: 0 and 1 are refused.
        if (!j.is_boolean()) detail::mismatch("bool", j);
        v = j.get<bool>();
    }
    static void copy(bool s, bool& d, const Remap&) { d = s; }
};

template <>
struct FieldCodec<std::string> {
    static std::string typeName() { return "string"; }
    static const FieldType& fieldType() { return detail::plainType(FieldKind::String); }
    static json toJson(const std::string& v) { return v; }
    static void fromJson(const json& j, std::string& v, FieldContext&) {
        if (!j.is_string()) detail::mismatch("string", j);
        v = j.get<std::string>();
    }
    static void copy(const std::string& s, std::string& d, const Remap&) { d = s; }
};

// Serves enums that have an EnumNames specialisation. A name's position is the enum's value, so
// the members must run from 0 without gaps; a gap would shift every later name onto the wrong
// value.
template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static constexpr auto& names() { return EnumNames<E>::names; }
    static const FieldType& fieldType() { return detail::plainType(FieldKind::Enum); }
    static std::string typeName() {
        std::string s = "enum (";
        for (std::size_t i = 0; i < names().size(); ++i)
            s += (i ? ", " : "") + std::string(names()[i]);
        return s + ")";
    }
    static json toJson(E v) {
        auto i = static_cast<std::size_t>(v);
        // A value without a name is written as its number. A negative one turns into a huge
        // std::size_t in the cast, so this one comparison covers both ends of the range.
        return i < names().size() ? json(std::string(names()[i])) : json(static_cast<int>(v));
    }
    static void fromJson(const json& j, E& v, FieldContext&) {
        if (j.is_string()) {
            // Names must match exactly, including case.
            for (std::size_t i = 0; i < names().size(); ++i)
                if (names()[i] == j.get<std::string>()) {
                    v = static_cast<E>(i);
                    return;
                }
        } else if (j.is_number_integer()) {
            auto i = j.get<long long>();
            // The sign is tested before the cast, which would turn -1 into a huge index. An
            // unsigned number too big for long long arrives here as a negative and is refused too.
            // With three names, 2 is the last index accepted.
            if (i >= 0 && static_cast<std::size_t>(i) < names().size()) {
                v = static_cast<E>(i);
                return;
            }
        }
        detail::mismatch(typeName(), j);
    }
    static void copy(E s, E& d, const Remap&) { d = s; }
};

template <>
struct FieldCodec<Vec3> {
    static std::string typeName() { return "vector [x, y, z]"; }
    static const FieldType& fieldType() { return detail::plainType(FieldKind::Vec3); }
    static json toJson(Vec3 v) { return json::array({v.x, v.y, v.z}); }
    static void fromJson(const json& j, Vec3& v, FieldContext& ctx) {
        if (!j.is_array() || j.size() != 3) detail::mismatch(typeName(), j);
        float e[3];
        try {
            // Each entry goes through the float codec, so the same range rule holds. Its error is
            // caught and replaced by one that shows the whole vector, since a message about a lone
            // float would not tell which field form was expected.
            for (std::size_t i = 0; i < 3; ++i) FieldCodec<float>::fromJson(j[i], e[i], ctx);
        } catch (const FieldError&) {
            detail::mismatch(typeName(), j);
        }
        v = {e[0], e[1], e[2]};
    }
    static void copy(Vec3 s, Vec3& d, const Remap&) { d = s; }
};

template <>
struct FieldCodec<Quat> {
    static std::string typeName() { return "rotation as Euler degrees [x, y, z]"; }
    static const FieldType& fieldType() { return detail::plainType(FieldKind::Rotation); }
    // Saved as Euler degrees, which people can read and edit. Several sets of angles can describe
    // one rotation, so the numbers written may differ from those once read while the rotation is
    // the same.
    static json toJson(const Quat& q) { return FieldCodec<Vec3>::toJson(q.euler()); }
    static void fromJson(const json& j, Quat& q, FieldContext& ctx) {
        Vec3 e;
        FieldCodec<Vec3>::fromJson(j, e, ctx);
        q = Quat::fromEuler(e);
    }
    static void copy(const Quat& s, Quat& d, const Remap&) { d = s; }
};

template <>
struct FieldCodec<Color> {
    static std::string typeName() { return "colour \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a]"; }
    static const FieldType& fieldType() { return detail::plainType(FieldKind::Color); }
    static json toJson(const Color& c);
    static void fromJson(const json& j, Color& c, FieldContext&);
    static void copy(const Color& s, Color& d, const Remap&) { d = s; }
};

template <class K>
struct FieldCodec<AssetRef<K>> {
    static std::string typeName() { return std::string(K::name) + " name"; }
    static const FieldType& fieldType() { return detail::plainType(FieldKind::Asset); }
    // An empty reference is written as null, and null reads back as an empty one.
    static json toJson(const AssetRef<K>& a) { return a.empty() ? json(nullptr) : json(a.name); }
    static void fromJson(const json& j, AssetRef<K>& a, FieldContext& ctx) {
        if (j.is_null()) {
            a = {};
            return;
        }
        if (!j.is_string()) detail::mismatch(typeName(), j);
        // Checked before the name is stored, so when the check throws, the field keeps the asset
        // it had.
        ctx.checkAsset(K::name, j.get<std::string>());
        a.name = j.get<std::string>();
    }
    static void copy(const AssetRef<K>& s, AssetRef<K>& d, const Remap&) { d = s; }
};

template <>
struct FieldCodec<Ref<SceneObject>> {
    static std::string typeName() { return "object reference (a path such as \"/A/B\")"; }
    static const FieldType& fieldType() { return detail::plainType(FieldKind::ObjectReference); }
    // A reference that no longer leads to an object tests false and is written as null.
    static json toJson(const Ref<SceneObject>& r) { return r ? json(r->path()) : json(nullptr); }
    static void fromJson(const json& j, Ref<SceneObject>& r, FieldContext& ctx) {
        if (j.is_null()) {
            r = {};
            return;
        }
        if (!j.is_string()) detail::mismatch(typeName(), j);
        // resolveObject returns a reference, not a pointer, so there is no null to test here.
        r = Ref<SceneObject>(ctx.resolveObject(j.get<std::string>()));
    }
    static void copy(const Ref<SceneObject>& s, Ref<SceneObject>& d, const Remap& remap) {
        // An empty source skips remap and gives an empty copy, so remap need not handle null on
        // this path.
        d = Ref<SceneObject>(s ? remap(s.get()) : nullptr);
    }
};

template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static std::string typeName() { return "component reference (path of an object carrying it)"; }
    static const FieldType& fieldType() { return detail::plainType(FieldKind::ComponentReference); }
    // Only the path of the carrying object is stored, not which component on it. Reading takes
    // whatever get finds for T there, so the JSON cannot tell two components of the same type on
    // one object apart.
    static json toJson(const Ref<T>& r) { return r ? json(r->object().path()) : json(nullptr); }
    static void fromJson(const json& j, Ref<T>& r, FieldContext& ctx) {
        if (j.is_null()) {
            r = {};
            return;
        }
        if (!j.is_string()) detail::mismatch(typeName(), j);
        SceneObject& o = ctx.resolveObject(j.get<std::string>());
        T* t = o.get<T>();
        if (!t) {
            // The registry is asked only to name the type in the message. T may have no entry
            // there, hence the general wording as a fallback.
            const TypeInfo* info = ctx.registry().find(typeid(T));
            throw FieldError("the object \"" + j.get<std::string>() + "\" carries no " +
                             (info ? info->name : std::string("component of the needed type")));
        }
        r = Ref<T>(t);
    }
    static void copy(const Ref<T>& s, Ref<T>& d, const Remap& remap) {
        // Starts as a plain copy, which is already right for an empty reference and for one whose
        // object remap leaves in place.
        d = s;
        if (!s) return;
        SceneObject* o = remap(&s->object());
        // The component is found by its rank on the object, not by its type, so the cast checks
        // that it really is a T. If it is not, or there is none, the copied reference ends up
        // empty.
        if (o != &s->object()) d = Ref<T>(dynamic_cast<T*>(detail::counterpart(*s, *o)));
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static std::string typeName() { return "array of " + FieldCodec<T>::typeName(); }
    static const FieldType& fieldType() {
        // Keeps a pointer to the entry type's FieldType, which works because fieldTypeOf returns
        // static storage. A vector of vectors of int gives Array, then Array, then Int.
        static const FieldType type{FieldKind::Array, &fieldTypeOf<T>()};
        return type;
    }
    static json toJson(const std::vector<T>& v) {
        json a = json::array();
        for (const auto& e : v) a.push_back(FieldCodec<T>::toJson(e));
        return a;
    }
    static void fromJson(const json& j, std::vector<T>& v, FieldContext& ctx) {
        if (!j.is_array()) detail::mismatch(typeName(), j);
        // Entries start as fresh values, not as the field's old ones. A record entry that leaves
        // out a member therefore gets the struct's default for it, even if the old array had
        // something else there.
        std::vector<T> out(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            try {
                FieldCodec<T>::fromJson(j[i], out[i], ctx);
            } catch (const FieldError& e) {
                // Positions count from 0 and prefixes pile up through nested types, giving
                // messages such as: entry 2: member "delay": expected float.
                throw FieldError("entry " + std::to_string(i) + ": " + e.what());
            }
        }
        v = std::move(out);
    }
    static void copy(const std::vector<T>& s, std::vector<T>& d, const Remap& remap) {
        // Sized first so that every d[i] exists. Surplus old entries are dropped, and each entry
        // is copied by its own codec so that references inside it are remapped.
        d.resize(s.size());
        for (std::size_t i = 0; i < s.size(); ++i) FieldCodec<T>::copy(s[i], d[i], remap);
    }
};

template <>
struct FieldCodec<Event> {
    static std::string typeName() {
        return "event: array of {\"target\": path, \"call\": \"Type.operation\", \"arg\": value}";
    }
    static const FieldType& fieldType() { return detail::plainType(FieldKind::Event); }
    static json toJson(const Event& e);
    static void fromJson(const json& j, Event& e, FieldContext& ctx);
    static void copy(const Event& s, Event& d, const Remap& remap);
};

/// Converts a JSON value to the argument kind an operation takes; throws FieldError.
Arg argFromJson(ArgKind kind, const json& j);
/// The JSON form of an argument.
json argToJson(const Arg& a);

/// Records (plain structs with `static void describe(RecordBuilder<R>&)`) read as JSON objects.
template <class R>
struct FieldCodec<R, std::void_t<decltype(R::describe(std::declval<RecordBuilder<R>&>()))>> {
    // The bodies follow RecordBuilder, since they need its full definition.
    static std::string typeName();
    static const FieldType& fieldType() { return detail::plainType(FieldKind::Record); }
    static json toJson(const R& r);
    static void fromJson(const json& j, R& r, FieldContext& ctx);
    static void copy(const R& s, R& d, const Remap& remap);
};

/// Collects the members of a record type, in declaration order.
template <class R>
class RecordBuilder {
  public:
    // One member with its C++ type hidden behind three functions, so the record codec can walk
    // members of different types in a single loop.
    struct Member {
        std::string name;
        std::string typeName;
        std::function<json(const R&)> get;
        std::function<void(R&, const json&, FieldContext&)> set;
        std::function<void(const R&, R&, const Remap&)> copy;
    };
    // Called from R::describe for each member, and returns the builder so that calls can be
    // chained. Using FieldCodec of M here is what makes a member of an unsupported type fail to
    // compile.
    template <class M>
    RecordBuilder& field(std::string fieldName, M R::*member) {
        members.push_back({std::move(fieldName), FieldCodec<M>::typeName(),
                           [member](const R& r) { return FieldCodec<M>::toJson(r.*member); },
                           [member](R& r, const json& j, FieldContext& c) {
                               FieldCodec<M>::fromJson(j, r.*member, c);
                           },
                           [member](const R& s, R& d, const Remap& m) {
                               FieldCodec<M>::copy(s.*member, d.*member, m);
                           }});
        return *this;
    }
    // May be set by describe; left empty, the type is shown simply as "record".
    std::string name;
    std::vector<Member> members;

    // The description is made on first use and shared from then on, so describe must not depend on
    // state that changes later. A record must not contain its own type, even through a vector:
    // field would ask for that type's name, which calls get again while the description is still
    // being built.
    static const RecordBuilder& get() {
        static const RecordBuilder b = [] {
            RecordBuilder rb;
            R::describe(rb);
            return rb;
        }();
        return b;
    }
};

template <class R>
std::string
FieldCodec<R, std::void_t<decltype(R::describe(std::declval<RecordBuilder<R>&>()))>>::typeName() {
    auto& b = RecordBuilder<R>::get();
    return "record" + (b.name.empty() ? std::string() : " " + b.name);
}

template <class R>
json FieldCodec<R, std::void_t<decltype(R::describe(std::declval<RecordBuilder<R>&>()))>>::toJson(
    const R& r) {
    json o = json::object();
    // Members land in a JSON object, which the library keeps sorted by key, so the output does not
    // follow declaration order. Names must be unique, or the later member would overwrite the
    // earlier.
    for (auto& m : RecordBuilder<R>::get().members) o[m.name] = m.get(r);
    return o;
}

template <class R>
void FieldCodec<R, std::void_t<decltype(R::describe(std::declval<RecordBuilder<R>&>()))>>::fromJson(
    const json& j, R& r, FieldContext& ctx) {
    if (!j.is_object()) detail::mismatch(typeName(), j);
    auto& members = RecordBuilder<R>::get().members;
    // Starts from the current value, so members that the JSON leaves out keep what they hold:
    // reading {"a": 5} changes a alone. Working on a copy also means that an error in a later
    // member undoes the earlier ones.
    R out = r;
    for (auto& [key, value] : j.items()) {
        // A copy: structured bindings cannot be captured by every compiler we build with.
        const std::string name = key;
        auto it = std::find_if(members.begin(), members.end(),
                               [&name](const auto& m) { return m.name == name; });
        // A misspelt member is an error, and the message lists the names that would have been
        // accepted.
        if (it == members.end()) {
            std::string known;
            for (auto& m : members) known += (known.empty() ? "" : ", ") + m.name;
            throw FieldError("unknown member \"" + key + "\" (members: " + known + ")");
        }
        try {
            it->set(out, value, ctx);
        } catch (const FieldError& e) {
            throw FieldError("member \"" + key + "\": " + e.what());
        }
    }
    r = std::move(out);
}

template <class R>
void FieldCodec<R, std::void_t<decltype(R::describe(std::declval<RecordBuilder<R>&>()))>>::copy(
    const R& s, R& d, const Remap& remap) {
    // Going member by member, instead of assigning the whole struct, lets references inside the
    // record follow remap.
    for (auto& m : RecordBuilder<R>::get().members) m.copy(s, d, remap);
}

template <class T>
const FieldType& fieldTypeOf() {
    // A codec may leave out fieldType(); the branches below then choose the kind from the C++ type
    // alone.
    if constexpr (requires { FieldCodec<T>::fieldType(); })
        return FieldCodec<T>::fieldType();
    else if constexpr (std::is_enum_v<T>)
        return detail::plainType(FieldKind::Enum);
    else
        return detail::plainType(FieldKind::Other);
}

}  // namespace ts
