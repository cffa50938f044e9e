/*
 * Keeps the default theme's colours by name and resolves a text to one of them or to a hex colour.
 */
#include "engine/scene/Palette.h"

#include "engine/core/Engine.h"
#include "engine/core/HexColor.h"
#include "engine/scene/AssetCatalogue.h"

namespace ts {

Palette& Palette::of(Engine& engine) {
    return engine.state<Palette>();
}

void Palette::read(const AssetCatalogue& assets) {
    // Cleared before the theme is looked up, so assets without a palette leave no old names
    // behind.
    colors_.clear();
    const nlohmann::json* theme = assets.find("theme", "Default");
    if (!theme || !theme->contains("palette") || !(*theme)["palette"].is_object()) return;
    // Entries that are not strings or do not parse as hex colours are skipped without an error.
    for (const auto& [name, value] : (*theme)["palette"].items())
        if (value.is_string())
            if (auto c = parseHexColor(value.get<std::string>())) colors_[name] = *c;
}

std::optional<Color> Palette::color(std::string_view text) const {
    if (text.empty()) return std::nullopt;
    // Text starting with '#' never reaches the map, so a palette name beginning with '#' could not
    // be found.
    if (text.front() == '#') return parseHexColor(text);
    const auto it = colors_.find(text);
    if (it == colors_.end()) return std::nullopt;
    return it->second;
}

}  // namespace ts
