#pragma once
// Scenario commands on the preference store: pref set and pref get.
#include <string_view>

#include "engine/prefs/PreferenceStore.h"

namespace ts {

class ScenarioRunner;

/// Registers pref set and pref get with `runner`.
void addPrefCommands(ScenarioRunner& runner);

/// "int", "float" or "string", as scripts write the type of a preference.
std::string_view prefTypeName(PreferenceStore::Type type);

}  // namespace ts
