/*
 * Checks a JSON object of asset sections once, copies its records into a map by kind and name, and
 * answers lookups from that map. Every lookup by name goes through find(), and later code relies
 * on the checks made while reading.
 */
#include "engine/scene/AssetCatalogue.h"

#include <stdexcept>

namespace ts {
namespace {
// The file groups assets by plural section names; fields name the kind in the singular.
constexpr std::pair<const char*, const char*> kSections[] = {{"materials", "material"},
                                                             {"sprites", "sprite"},
                                                             {"clips", "clip"},
                                                             {"fonts", "font"},
                                                             {"themes", "theme"}};
}  // namespace

AssetCatalogue AssetCatalogue::fromJson(const nlohmann::json& j) {
    if (!j.is_object()) throw std::invalid_argument("expected an object of asset sections");
    AssetCatalogue c;
    for (auto& [section, value] : j.items()) {
        const char* kind = nullptr;
        for (auto& [plural, singular] : kSections)
            if (section == plural) kind = singular;
        if (!kind)
            throw std::invalid_argument(
                "/" + section +
                ": unknown section (sections: materials, sprites, clips, fonts, themes)");
        if (!value.is_object())
            throw std::invalid_argument("/" + section + ": expected an object of named assets");
        for (auto& [name, record] : value.items()) {
            if (!record.is_object())
                throw std::invalid_argument("/" + section + "/" + name + ": expected an object");
            // The order of tests matters: the const `[]` may be used only on a key that exists,
            // and get<double>() only on a number. A clip may leave out its length, but 0 or "2" is
            // refused.
            if (std::string_view(kind) == "clip" && record.contains("length") &&
                (!record["length"].is_number() || record["length"].get<double>() <= 0))
                throw std::invalid_argument("/" + section + "/" + name +
                                            "/length: expected a positive number of seconds");
            // Stored under the singular kind, so a record at /clips/Run is found with find("clip",
            // "Run"), while find("clips", "Run") gives null.
            c.byKind_[kind][name] = record;
        }
    }
    return c;
}

bool AssetCatalogue::has(std::string_view kind, std::string_view name) const {
    return find(kind, name) != nullptr;
}

const nlohmann::json* AssetCatalogue::find(std::string_view kind, std::string_view name) const {
    auto k = byKind_.find(kind);
    if (k == byKind_.end()) return nullptr;
    auto n = k->second.find(name);
    // Points into the map, so it must not outlive this catalogue.
    return n == k->second.end() ? nullptr : &n->second;
}

double AssetCatalogue::clipLength(std::string_view name) const {
    const nlohmann::json* r = find("clip", name);
    // No type check is needed here because fromJson() lets only positive numbers through as clip
    // lengths.
    return r && r->contains("length") ? (*r)["length"].get<double>() : 1.0;
}

std::vector<std::string> AssetCatalogue::names(std::string_view kind) const {
    std::vector<std::string> out;
    if (auto k = byKind_.find(kind); k != byKind_.end())
        for (auto& [n, r] : k->second) out.push_back(n);
    return out;
}

}  // namespace ts
