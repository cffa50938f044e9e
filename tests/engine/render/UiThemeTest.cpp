/*
 * Checks how a theme turns catalogue records into what the interface draws with: colours, shapes,
 * icon glyphs and the font face for a text size. The first tests feed small JSON catalogues to
 * UiTheme, one goes through the game's real content, and the last builds a TextCache whose font
 * files do not exist. The real-content test needs the icon font on disk for its second half and
 * skips that half without it.
 */
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/Renderer.h"
#include "engine/render/TextCache.h"
#include "engine/render/UiTheme.h"
#include "engine/scene/AssetCatalogue.h"
#include "engine/scene/Content.h"

namespace ts {
namespace {

AssetCatalogue catalogue(const char* json) {
    return AssetCatalogue::fromJson(nlohmann::json::parse(json));
}

TEST(RenderUiTheme, SpritesTakeTheirColoursFromThePaletteAndTheirLooksFromTheirRecord) {
    // The theme is built on a pointer to this catalogue, so the catalogue is declared first and
    // outlives it. A colour is either a palette name or a hex value, whose optional last two
    // digits are alpha: 80 is 128 of 255.
    const AssetCatalogue assets = catalogue(R"({
        "themes": {"Default": {"palette": {"primary": "#ff0000"}, "icons": {"play": "e037"},
                               "type": [{"from": 40, "face": "Display"}, {"from": 24, "face": "Bold"}]}},
        "sprites": {
            "Button": {"color": "primary", "radius": 12, "raised": true, "icon": "play",
                       "iconPlace": "left"},
            "Hex": {"color": "#00ff0080", "entrance": "rise"},
            "Typo": {"color": "primray"},
            "Medal": {"color": "#ffcc00", "icon": "medal"}
        }
    })");
    const UiTheme theme(&assets);
    const UiTheme::Style& button = theme.style("Button");
    EXPECT_EQ(button.color, (Color{1, 0, 0, 1}));
    EXPECT_FLOAT_EQ(button.radius, 12);
    EXPECT_TRUE(button.raised);
    EXPECT_FALSE(button.shadow);
    EXPECT_EQ(button.iconPlace, UiTheme::IconPlace::Left);
    // The 16 bits of 0xE037 split into 4, 6 and 6, that is e, 0 and 37, which give the bytes ee,
    // 80 and b7.
    EXPECT_EQ(button.glyph, "\xee\x80\xb7") << "U+E037 in UTF-8";
    EXPECT_EQ(theme.style("Hex").entrance, UiTheme::Entrance::Rise);
    EXPECT_NEAR(theme.style("Hex").color.a, 128 / 255.f, 1e-3);
    EXPECT_EQ(theme.style("Typo").color, Color{}) << "an unknown name draws plain white";
    // The theme's icon table has no "medal"; that icon selects a figure instead, which is why the
    // check of the game's sprites below lets medals go without a glyph.
    EXPECT_EQ(theme.style("Medal").figure, UiTheme::Figure::Medal);
    EXPECT_EQ(theme.style("Missing").color, Color{});

    struct Case {
        int size;
        TextCache::Face face;
    };
    // A rule holds from its size upwards, that size included, so the cases sit on both sides of
    // each limit: 40 is Display and 39 Bold, 24 is Bold and 23 Body.
    for (const Case& c : {Case{72, TextCache::Face::Display}, Case{40, TextCache::Face::Display},
                          Case{39, TextCache::Face::Bold}, Case{24, TextCache::Face::Bold},
                          Case{23, TextCache::Face::Body}, Case{1, TextCache::Face::Body}})
        EXPECT_EQ(theme.faceFor(c.size), c.face) << c.size;

    const UiTheme bare(nullptr);
    EXPECT_EQ(bare.faceFor(80), TextCache::Face::Body) << "no theme: one face";
    EXPECT_EQ(bare.style("Button").color, Color{});
}

TEST(RenderUiTheme, CodePointsThatAreNoCharacterGiveNoGlyph) {
    // Among these, d800 is a surrogate, 110000 lies one past the last code point, 10FFFF, and
    // e037x starts as a good number, so the whole string has to be checked and not just its
    // leading digits.
    for (const char* bad : {"", "zz", "d800", "110000", "0", "e037x"}) {
        const std::string json = std::string(R"({"themes": {"Default": {"icons": {"x": ")") + bad +
                                 R"("}}}, "sprites": {"S": {"icon": "x"}}})";
        const AssetCatalogue assets = catalogue(json.c_str());
        EXPECT_EQ(UiTheme(&assets).style("S").glyph, "") << bad;
    }
}

// The game's own theme: every colour a sprite names is in the palette, every icon a sprite
// asks for is in the theme, and the icon font has a glyph for each (a wrong code point draws
// an empty box or nothing at all).
TEST(RenderUiTheme, TheGamesSpritesNameOnlyColoursAndIconsThatExist) {
    // The content owns the catalogue that assets refers to, so it is kept for the whole test.
    const auto content = Content::load(Content::defaultDir());
    const AssetCatalogue& assets = content->assets();
    const UiTheme theme(&assets);
    for (const std::string& name : assets.names("sprite")) {
        const nlohmann::json& r = *assets.find("sprite", name);
        for (const char* key : {"color", "accent"}) {
            if (r.contains(key)) {
                EXPECT_TRUE(theme.color(r[key].get<std::string>())) << name;
            }
        }
        const UiTheme::Style& s = theme.style(name);
        if (!s.icon.empty() && s.figure != UiTheme::Figure::Medal) {
            EXPECT_FALSE(s.glyph.empty()) << name << ": no icon " << s.icon;
        }
    }

    const TextCache::FontFiles all = Renderer::fontFiles(&assets);
    const auto& files = all[static_cast<std::size_t>(TextCache::Face::Icons)];
    ASSERT_FALSE(files.empty());
    // The name checks above have already run by now, so a machine without the font still gets
    // those.
    if (!std::filesystem::is_regular_file(files.front()))
        GTEST_SKIP() << files.front() << " is not installed (make deps)";
    ASSERT_EQ(TTF_Init(), 0);
    TTF_Font* font = TTF_OpenFont(files.front().c_str(), 24);
    ASSERT_TRUE(font) << TTF_GetError();
    const nlohmann::json& icons = (*assets.find("theme", "Default"))["icons"];
    // The theme stores code points as hex text, hence base 16. The font is asked directly, since a
    // glyph string can be well formed and still have no picture in the font.
    for (auto& [name, hex] : icons.items())
        EXPECT_TRUE(TTF_GlyphIsProvided32(
            font, static_cast<Uint32>(std::stoul(hex.get<std::string>(), nullptr, 16))))
            << name;
    TTF_CloseFont(font);
    TTF_Quit();
}

// Each face falls back to the system's DejaVu font of its weight; the icons have no fallback,
// so their users draw a picture of their own.
TEST(RenderUiTheme, FacesWithoutTheirFilesFallBackToDejaVu) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_TRUE(renderer) << SDL_GetError();
    {
        // The inner block ends the cache before the renderer it was built on is destroyed.
        TextCache::FontFiles none;
        for (auto& list : none) list = {"/no/such/font.ttf"};
        TextCache text(*renderer, none);
        EXPECT_EQ(text.file(TextCache::Face::Body), TextCache::kDefaultFont);
        EXPECT_EQ(text.file(TextCache::Face::Bold), TextCache::kDefaultBoldFont);
        EXPECT_EQ(text.file(TextCache::Face::Display), TextCache::kDefaultBoldFont);
        EXPECT_FALSE(text.hasFace(TextCache::Face::Icons));
        EXPECT_TRUE(text.get("Play", 24, 0, TextCache::Align::Center, TextCache::Face::Bold));
        // A face without any font gives no text, but that does not count as an error: error() must
        // stay empty afterwards.
        EXPECT_FALSE(text.get("x", 24, 0, TextCache::Align::Center, TextCache::Face::Icons));
        EXPECT_TRUE(text.error().empty()) << text.error();
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

}  // namespace
}  // namespace ts
