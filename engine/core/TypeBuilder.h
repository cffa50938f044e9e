#pragma once
// Registration of a component type beside its class:
//
//   const ts::Registration<coins> coinsRegistration{"coins", [](ts::TypeBuilder<coins>& t) {
//       t.field("speed", &coins::speed).op("Spin", &coins::Spin);
//   }};
//
// Field types without a codec, and operations with an unsupported signature, fail to compile.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/TypeRegistry.h"

namespace ts {

namespace detail {
template <class... A>
struct FirstArg {
    using type = void;
};
template <class A>
struct FirstArg<A> {
    using type = std::decay_t<A>;
};
}  // namespace detail

template <class T>
class TypeBuilder {
    static_assert(std::is_base_of_v<Component, T>, "only components can be registered");

  public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    /// A configured field, by member pointer (of T or of one of its bases).
    template <class M, class B>
    TypeBuilder& field(std::string name, M B::*member) {
        static_assert(std::is_base_of_v<B, T>);
        info_.fields.push_back({std::move(name), FieldCodec<M>::typeName(), &fieldTypeOf<M>(),
                                [member](const Component& c) {
                                    return FieldCodec<M>::toJson(static_cast<const T&>(c).*member);
                                },
                                [member](Component& c, const json& j, FieldContext& ctx) {
                                    FieldCodec<M>::fromJson(j, static_cast<T&>(c).*member, ctx);
                                },
                                [member](const Component& s, Component& d, const Remap& remap) {
                                    FieldCodec<M>::copy(static_cast<const T&>(s).*member,
                                                        static_cast<T&>(d).*member, remap);
                                }});
        return *this;
    }

    /// A bindable operation: no argument or one int/float/bool/string (by value or const ref);
    /// returning void, or a Routine that is started on the component (see startCalledRoutine).
    template <class R, class B, class... A>
    TypeBuilder& op(std::string name, R (B::*method)(A...)) {
        static_assert(std::is_base_of_v<B, T>);
        static_assert(sizeof...(A) <= 1, "operations take at most one argument");
        static_assert(std::is_void_v<R> || std::is_same_v<R, Routine>,
                      "operations return void or Routine");
        OperationInfo info;
        info.name = std::move(name);
        info.isRoutine = std::is_same_v<R, Routine>;
        if constexpr (sizeof...(A) == 1) info.arg = kindOf<std::decay_t<A>...>();
        info.invoke = [method](Component& c, [[maybe_unused]] const Arg& arg) {
            T& self = static_cast<T&>(c);
            auto call = [&]() -> R {
                if constexpr (sizeof...(A) == 0) {
                    return (self.*method)();
                } else {
                    using P = typename detail::FirstArg<A...>::type;
                    const P* p = std::get_if<P>(&arg);
                    return (self.*method)(p ? *p : P{});
                }
            };
            if constexpr (std::is_same_v<R, Routine>)
                c.startCalledRoutine(call());
            else
                call();
        };
        info_.operations.push_back(std::move(info));
        return *this;
    }

  private:
    template <class P>
    static constexpr ArgKind kindOf() {
        if constexpr (std::is_same_v<P, int>)
            return ArgKind::Int;
        else if constexpr (std::is_same_v<P, float>)
            return ArgKind::Float;
        else if constexpr (std::is_same_v<P, bool>)
            return ArgKind::Bool;
        else if constexpr (std::is_same_v<P, std::string>)
            return ArgKind::String;
        else
            static_assert(sizeof(P) == 0, "argument must be int, float, bool or std::string");
    }
    TypeInfo& info_;
};

/// Registers T in the global registry when the program starts.
template <class T>
struct Registration {
    Registration(std::string name, std::function<void(TypeBuilder<T>&)> describe = {}) {
        auto info = std::make_unique<TypeInfo>();
        info->name = std::move(name);
        info->type = typeid(T);
        info->factory = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        info->isInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
        TypeBuilder<T> builder(*info);
        if (describe) describe(builder);
        TypeRegistry::global().add(std::move(info));
    }
};

}  // namespace ts
