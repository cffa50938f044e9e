#pragma once
// The look every canvas shares, read from the "Default" record of the assets' themes: one
// palette the sprites name their colours from, the icons (glyphs of the icon font), the type
// scale (which face a line of a given size is set in), the drop shadow and the hover and
// pressed shades of buttons. Sprites are the named styles UI objects refer to:
// besides a colour they may ask for rounded corners, a shadow, a raised edge, an icon and a
// short entrance, so a scene changes its look by naming a sprite, never by copying colours.
// Buttons also take an icon from their words ("PLAY", "BACK", "II"), so every screen's Play
// button gets the same icon without a sprite of its own.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"
#include "engine/render/TextCache.h"

namespace ts {

class AssetCatalogue;

class UiTheme {
  public:
    /// Where a sprite's icon sits in its rectangle.
    enum class IconPlace { Center, Left, Corner };
    /// How an object with this sprite comes on screen.
    enum class Entrance { None, Rise, Fade };
    /// What a sprite draws besides its colour.
    /// Gradient: from the colour at the top to the accent at the bottom (a screen's backdrop);
    /// Glyph: only the icon, in the image's colour, filling the rectangle (a coin by a count).
    enum class Figure { Plain, Logo, Medal, Ring, Gradient, Glyph };
    /// The look a sprite names.
    struct Style {
        Color color;
        /// Words drawn over the sprite (a level number, a logo).
        std::string text;
        /// The icon's name in the theme, and its glyph (UTF-8; empty when the theme has none).
        std::string icon, glyph;
        /// Words to draw for the icon when the icon font is missing (empty: a drawn picture).
        std::string fallback;
        IconPlace iconPlace = IconPlace::Center;
        /// The button's own label is not drawn: the icon says it.
        bool iconOnly = false;
        /// Corner radius in reference-canvas pixels.
        float radius = 0;
        bool shadow = false;
        /// A darker lip along the bottom edge, as on a key that can be pressed.
        bool raised = false;
        Entrance entrance = Entrance::None;
        Figure figure = Figure::Plain;
        /// An image's own colour, unless white, stands in for the style's rather than tinting it
        /// (a panel a scene gives a colour of its own).
        bool ownColor = false;
        /// A second colour (a logo's outline, a badge's ring).
        Color accent{0, 0, 0, 1};
    };
    /// One step of the type scale: lines at least `from` pixels high are set in `face`.
    struct TypeStep {
        int from = 0;
        TextCache::Face face = TextCache::Face::Body;
    };

    /// The theme of `assets` (may be null: plain defaults, every sprite plain white).
    explicit UiTheme(const AssetCatalogue* assets);

    /// The sprite's style; a sprite the assets do not name is plain white.
    const Style& style(const std::string& sprite) const;
    /// A colour written as hex digits or as a palette name; nullopt when it is neither.
    std::optional<Color> color(std::string_view text) const;
    /// The palette's colour of that name, or `otherwise`.
    Color paletteColor(std::string_view name, Color otherwise) const;
    /// The face a line `lineHeight` reference pixels high is set in.
    TextCache::Face faceFor(int lineHeight) const;
    /// The glyph of a named icon (UTF-8), empty when the theme has none.
    std::string glyph(std::string_view icon) const;
    /// The icon a button's words call for: its glyph, and whether it stands in for the words
    /// (a symbol such as "II" or ">") rather than beside them. Words are matched whole, in any
    /// case; nullopt when the theme gives them no icon.
    struct WordIcon {
        std::string glyph;
        bool replaces = false;
    };
    std::optional<WordIcon> iconForWords(std::string_view words) const;

    /// Offset (x right, y up) and colour of the drop shadow, and how far it spreads.
    Vec2 shadowOffset{0, -6};
    Color shadowColor{0, 0, 0, 0.35f};
    float shadowSpread = 6;
    /// How much lighter a button under the mouse is drawn (0..1 towards white).
    float hoverLighten = 0.12f;
    /// A held button is drawn darker by this factor.
    float pressedShade = 0.78f;
    /// Seconds an entrance lasts, and how far a rising panel travels, in reference pixels.
    float entranceSeconds = 0.22f;
    float riseDistance = 28;
    /// The spacing unit, in reference pixels: every position, size, gap and margin a screen
    /// gives its controls is a whole number of it, so gaps line up from screen to screen.
    float grid = 5;

  private:
    std::unordered_map<std::string, Color> palette_;
    std::unordered_map<std::string, std::string> glyphs_;
    std::unordered_map<std::string, WordIcon> wordIcons_;
    std::vector<TypeStep> type_;
    std::unordered_map<std::string, Style> styles_;
    Style plain_;
};

}  // namespace ts
