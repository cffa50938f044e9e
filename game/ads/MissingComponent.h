#pragma once
// The one way the ad code meets a component it works with that is not there: the facade, the ad
// service, the probe, the coordinator or the holder, each reached through its registration. A
// scene without one is a configuration fault: required() throws MissingComponent, and the ad
// code's guards write its message to the log as an error, so a test run notices it.
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

namespace ts {

/// A single-instance ad component that is not registered; the message names it and its role.
class MissingComponent : public std::runtime_error {
  public:
    MissingComponent(std::string_view type, std::string_view role)
        : std::runtime_error("no " + std::string(type) + " is registered: " + std::string(role) +
                             " is missing") {}
};

/// The component `registration` holds; throws MissingComponent(type, role) when there is none.
template <class T>
T& required(const Ref<T>& registration, std::string_view type, std::string_view role) {
    if (T* found = registration.get()) return *found;
    throw MissingComponent(type, role);
}

/// Runs `use` for an entry point that has no guard of its own (a button-bound operation): a
/// MissingComponent it throws becomes the error line "<where>: <its message>".
template <class F>
void orReportMissing(Engine& engine, std::string_view where, F use) {
    try {
        use();
    } catch (const MissingComponent& e) {
        engine.log().error(std::string(where) + ": " + e.what());
    }
}

}  // namespace ts
