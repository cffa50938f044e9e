/*
 * Finds a catalogue entry for a name or index, has the engine load it, and judges success by
 * whether a per-engine counter moved. The counter's callback must be registered before the load
 * starts, or a successful load would look like a failure.
 */
#include "app/SceneLoading.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

#include "engine/core/Engine.h"
#include "engine/core/SceneCatalogue.h"

namespace ts {
namespace {

// Counts the scenes that took over in one engine run.
struct SceneLoads {
    std::uint64_t count = 0;
    bool hooked = false;
};

// The hooked flag keeps the callback to one per engine; a second would count each load twice. The
// callback holds a reference to the state, which must therefore stay at its address.
std::uint64_t& loadCount(Engine& engine) {
    SceneLoads& loads = engine.state<SceneLoads>();
    if (!loads.hooked) {
        loads.hooked = true;
        engine.onSceneLoaded([&loads] { ++loads.count; });
    }
    return loads.count;
}

}  // namespace

// An entry with index 3 and aliases a and b gives "Name (3, alias a, alias b)"; a negative index
// is left out.
std::string describeCatalogue(const SceneCatalogue& catalogue) {
    std::string out;
    for (const auto& e : catalogue.entries()) {
        std::string extra;
        if (e.buildIndex >= 0) extra = std::to_string(e.buildIndex);
        for (const auto& a : e.aliases) extra += (extra.empty() ? "alias " : ", alias ") + a;
        out += (out.empty() ? "" : ", ") + e.name + (extra.empty() ? "" : " (" + extra + ")");
    }
    return out.empty() ? "none" : out;
}

void loadSceneAtOnce(Engine& engine, std::string_view nameOrIndex) {
    const SceneCatalogue& catalogue = engine.catalogue();
    // Digits alone are looked up only as an index; "-1" counts as a name.
    const bool isIndex =
        !nameOrIndex.empty() && std::all_of(nameOrIndex.begin(), nameOrIndex.end(),
                                            [](char c) { return c >= '0' && c <= '9'; });
    const SceneCatalogue::Entry* entry = nullptr;
    if (isIndex) {
        int index = -1;
        auto [end, ec] =
            std::from_chars(nameOrIndex.data(), nameOrIndex.data() + nameOrIndex.size(), index);
        // Digits too large for int leave entry null and end in the same error as an unknown index.
        if (ec == std::errc() && end == nameOrIndex.data() + nameOrIndex.size())
            entry = catalogue.find(index);
    } else {
        entry = catalogue.find(nameOrIndex);
    }
    if (!entry)
        throw SceneLoadError(fmt::format("no scene {} \"{}\" in the catalogue (scenes: {})",
                                         isIndex ? "with build index" : "named", nameOrIndex,
                                         describeCatalogue(catalogue)));
    std::uint64_t& loads = loadCount(engine);
    const std::uint64_t before = loads;
    engine.loadScene(entry->name);
    // loads refers to the live counter, so it shows a callback that ran during loadScene.
    if (loads != before) return;
    // The engine only logs why; building again (detached, no hooks run) recovers the reason.
    std::string reason = "its builder failed";
    try {
        if (entry->build) entry->build(engine);
    } catch (const std::exception& e) {
        reason = e.what();
    }
    throw SceneLoadError(fmt::format("scene \"{}\" could not be loaded: {}", entry->name, reason));
}

}  // namespace ts
