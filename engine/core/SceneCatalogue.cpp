/*
 * Keeps the scenes in one list that is searched linearly, with names and aliases sharing a single
 * namespace. An entry is checked in full before it is stored, so a refused one leaves the list
 * unchanged.
 */
#include "engine/core/SceneCatalogue.h"

#include <algorithm>

namespace ts {

void SceneCatalogue::add(Entry entry) {
    auto taken = [&](std::string_view n) { return find(n) != nullptr; };
    if (taken(entry.name)) throw std::invalid_argument("scene name taken twice: " + entry.name);
    for (auto it = entry.aliases.begin(); it != entry.aliases.end(); ++it) {
        const std::string& a = *it;
        // Searches only the aliases before this one: in {"a", "b", "a"} the third is the repeat.
        bool repeated = std::find(entry.aliases.begin(), it, a) != it;
        if (taken(a) || a == entry.name || repeated)
            throw std::invalid_argument("scene alias taken twice: " + a);
    }
    if (entry.buildIndex >= 0 && find(entry.buildIndex))
        throw std::invalid_argument("build index taken twice: " + std::to_string(entry.buildIndex));
    // Growth may move the entries, so a pointer from find must not be kept across an add.
    entries_.push_back(std::move(entry));
}

const SceneCatalogue::Entry* SceneCatalogue::find(std::string_view n) const {
    for (auto& e : entries_) {
        if (e.name == n) return &e;
        if (std::find(e.aliases.begin(), e.aliases.end(), n) != e.aliases.end()) return &e;
    }
    return nullptr;
}

const SceneCatalogue::Entry* SceneCatalogue::find(int buildIndex) const {
    if (buildIndex < 0) return nullptr;
    for (auto& e : entries_)
        if (e.buildIndex == buildIndex) return &e;
    return nullptr;
}

}  // namespace ts
