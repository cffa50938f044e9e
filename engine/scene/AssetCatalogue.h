#pragma once
// Named assets of the content folder (materials, sprites, clips, fonts, UI themes) with their
// JSON records.
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace ts {

class AssetCatalogue {
  public:
    /// Reads the object of assets.json; throws std::invalid_argument naming the bad entry.
    static AssetCatalogue fromJson(const nlohmann::json& j);

    /// True when an asset of that kind ("material", "sprite", "clip", "font", "theme") and name
    /// exists.
    bool has(std::string_view kind, std::string_view name) const;
    /// The asset's record, or null.
    const nlohmann::json* find(std::string_view kind, std::string_view name) const;
    /// A clip's length in seconds (1 when unknown).
    double clipLength(std::string_view name) const;
    /// Names of one kind, sorted.
    std::vector<std::string> names(std::string_view kind) const;

  private:
    std::map<std::string, std::map<std::string, nlohmann::json, std::less<>>, std::less<>> byKind_;
};

}  // namespace ts
