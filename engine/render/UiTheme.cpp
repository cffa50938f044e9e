/*
 * Reads the asset records once, in the constructor, into lookup tables that the const methods then
 * answer from. The reading order matters: the palette is filled before the shadow and sprite
 * colours are resolved through color, and the icons before word icons and sprites ask for a glyph.
 * Optional values that are missing or of the wrong type are skipped or given a default, so a
 * partial theme leaves the rest of the look as it was.
 */
#include "engine/render/UiTheme.h"

#include <algorithm>
#include <charconv>

#include "engine/core/HexColor.h"
#include "engine/scene/AssetCatalogue.h"

namespace ts {
namespace {

using nlohmann::json;

// The UTF-8 bytes of a code point written in hex ("e037"); empty when it is not one.
std::string utf8(std::string_view hex) {
    unsigned long cp = 0;
    const auto [end, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), cp, 16);
    // Checking end rejects trailing characters, as in "e037x", which from_chars alone would
    // accept. Zero, surrogates and values past 0x10FFFF are refused because they give no usable
    // character.
    if (ec != std::errc{} || end != hex.data() + hex.size() || cp == 0 || cp > 0x10FFFF ||
        (cp >= 0xD800 && cp <= 0xDFFF))
        return {};
    std::string out;
    auto byte = [&out](unsigned long v) { out.push_back(static_cast<char>(v & 0xFF)); };
    if (cp < 0x80) {
        byte(cp);
    } else if (cp < 0x800) {
        byte(0xC0 | (cp >> 6));
        byte(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        // Three bytes carry 4, 6 and 6 bits: e037 becomes EE 80 B7.
        byte(0xE0 | (cp >> 12));
        byte(0x80 | ((cp >> 6) & 0x3F));
        byte(0x80 | (cp & 0x3F));
    } else {
        byte(0xF0 | (cp >> 18));
        byte(0x80 | ((cp >> 12) & 0x3F));
        byte(0x80 | ((cp >> 6) & 0x3F));
        byte(0x80 | (cp & 0x3F));
    }
    return out;
}

std::string text(const json& r, const char* key) {
    // The contains test must come first, because operator[] on a const json object may not be used
    // with an absent key.
    return r.contains(key) && r[key].is_string() ? r[key].get<std::string>() : std::string{};
}

float number(const json& r, const char* key, float otherwise) {
    return r.contains(key) && r[key].is_number() ? r[key].get<float>() : otherwise;
}

bool flag(const json& r, const char* key) {
    return r.contains(key) && r[key].is_boolean() && r[key].get<bool>();
}

// Changes ASCII letters only and leaves the bytes of multi-byte UTF-8 characters intact, so
// accented letters match only in the same case.
std::string upper(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

// Any other name, including an empty one, gives the body face.
TextCache::Face faceNamed(std::string_view name) {
    if (name == "Bold") return TextCache::Face::Bold;
    if (name == "Display") return TextCache::Face::Display;
    return TextCache::Face::Body;
}

}  // namespace

UiTheme::UiTheme(const AssetCatalogue* assets) {
    const json* theme = assets ? assets->find("theme", "Default") : nullptr;
    if (theme) {
        // A value that does not parse leaves no entry, so color later returns nullopt for that
        // name. Values here are parsed as hex only; one palette entry cannot refer to another.
        if (theme->contains("palette") && (*theme)["palette"].is_object())
            for (auto& [name, value] : (*theme)["palette"].items())
                if (value.is_string())
                    if (auto c = parseHexColor(value.get<std::string>())) palette_[name] = *c;
        // A code utf8 rejects is stored as an empty glyph, which callers see just like an unknown
        // icon. The word tables below drop entries whose glyph is empty, and symbolIcons is read
        // last, so it wins when both tables hold the same words.
        if (theme->contains("icons") && (*theme)["icons"].is_object())
            for (auto& [name, value] : (*theme)["icons"].items())
                if (value.is_string()) glyphs_[name] = utf8(value.get<std::string>());
        // Icons beside a button's words, and icons that stand in for a symbol.
        for (const auto& [key, replaces] : {std::pair{"wordIcons", false}, {"symbolIcons", true}})
            if (theme->contains(key) && (*theme)[key].is_object())
                for (auto& [words, icon] : (*theme)[key].items())
                    if (icon.is_string())
                        if (std::string g = glyph(icon.get<std::string>()); !g.empty())
                            wordIcons_[upper(words)] = {std::move(g), replaces};
        if (theme->contains("type") && (*theme)["type"].is_array())
            for (const json& step : (*theme)["type"])
                if (step.is_object())
                    type_.push_back(
                        {static_cast<int>(number(step, "from", 0)), faceNamed(text(step, "face"))});
        // Highest step first, because faceFor takes the first one that fits.
        std::sort(type_.begin(), type_.end(),
                  [](const TypeStep& a, const TypeStep& b) { return a.from > b.from; });
        if (theme->contains("shadow") && (*theme)["shadow"].is_object()) {
            const json& s = (*theme)["shadow"];
            // The offset is taken only as a complete pair of numbers; otherwise both default
            // components stay.
            if (s.contains("offset") && s["offset"].is_array() && s["offset"].size() == 2 &&
                s["offset"][0].is_number() && s["offset"][1].is_number())
                shadowOffset = {s["offset"][0].get<float>(), s["offset"][1].get<float>()};
            shadowColor = color(text(s, "color")).value_or(shadowColor);
            shadowSpread = number(s, "spread", shadowSpread);
        }
        hoverLighten = number(*theme, "hover", hoverLighten);
        pressedShade = number(*theme, "pressed", pressedShade);
        // Keeps a theme from setting a zero or negative spacing unit.
        grid = std::max(1.f, number(*theme, "grid", grid));
        if (theme->contains("entrance") && (*theme)["entrance"].is_object()) {
            entranceSeconds = number((*theme)["entrance"], "seconds", entranceSeconds);
            riseDistance = number((*theme)["entrance"], "rise", riseDistance);
        }
    }
    if (!assets) return;
    for (const std::string& name : assets->names("sprite")) {
        const json& r = *assets->find("sprite", name);
        Style s;
        // An unknown or missing colour name falls back to the default Color rather than dropping
        // the sprite.
        s.color = color(text(r, "color")).value_or(Color{});
        s.text = text(r, "text");
        s.icon = text(r, "icon");
        if (s.icon == "medal") s.figure = Figure::Medal;
        s.glyph = glyph(s.icon);
        s.fallback = text(r, "fallback");
        const std::string place = text(r, "iconPlace");
        s.iconPlace = place == "left"     ? IconPlace::Left
                      : place == "corner" ? IconPlace::Corner
                                          : IconPlace::Center;
        s.iconOnly = flag(r, "iconOnly");
        s.radius = std::max(0.f, number(r, "radius", 0));
        s.shadow = flag(r, "shadow");
        s.raised = flag(r, "raised");
        s.ownColor = text(r, "tint") == "replace";
        const std::string entrance = text(r, "entrance");
        s.entrance = entrance == "rise"   ? Entrance::Rise
                     : entrance == "fade" ? Entrance::Fade
                                          : Entrance::None;
        // These words override the Medal figure chosen from the icon above; any other value leaves
        // Medal or Plain in place.
        const std::string figure = text(r, "figure");
        if (figure == "logo") s.figure = Figure::Logo;
        if (figure == "ring") s.figure = Figure::Ring;
        if (figure == "gradient") s.figure = Figure::Gradient;
        if (figure == "glyph") s.figure = Figure::Glyph;
        s.accent = color(text(r, "accent")).value_or(s.accent);
        styles_.emplace(name, std::move(s));
    }
}

// The reference points into the theme itself, either the table or the shared plain style, so it
// must not outlive the theme.
const UiTheme::Style& UiTheme::style(const std::string& sprite) const {
    const auto it = styles_.find(sprite);
    return it == styles_.end() ? plain_ : it->second;
}

std::optional<Color> UiTheme::color(std::string_view name) const {
    if (name.empty()) return std::nullopt;
    // Only a leading '#' marks hex digits; "ff8800" without it is looked up as a palette name.
    if (name.front() == '#') return parseHexColor(name);
    const auto it = palette_.find(std::string(name));
    if (it == palette_.end()) return std::nullopt;
    return it->second;
}

Color UiTheme::paletteColor(std::string_view name, Color otherwise) const {
    return color(name).value_or(otherwise);
}

TextCache::Face UiTheme::faceFor(int lineHeight) const {
    // With steps at 60, 30 and 0, a 40 pixel line fails the first and takes the face of the 30
    // step. A line below the lowest step gets the body face.
    for (const TypeStep& step : type_)
        if (lineHeight >= step.from) return step.face;
    return TextCache::Face::Body;
}

std::optional<UiTheme::WordIcon> UiTheme::iconForWords(std::string_view words) const {
    if (wordIcons_.empty()) return std::nullopt;
    // The keys were put in upper case by the same function, so "Play" finds the entry for "PLAY".
    const auto it = wordIcons_.find(upper(words));
    if (it == wordIcons_.end()) return std::nullopt;
    return it->second;
}

std::string UiTheme::glyph(std::string_view icon) const {
    const auto it = glyphs_.find(std::string(icon));
    return it == glyphs_.end() ? std::string{} : it->second;
}

}  // namespace ts
