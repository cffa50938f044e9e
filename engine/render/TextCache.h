#pragma once
// Text for the UI, drawn with SDL_ttf: fonts opened by line height on first use, and each
// rendered text kept as a white texture (tinted when drawn) for as long as frames keep using it.
#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace ts {

class TextCache {
  public:
    /// How the lines of a wrapped text line up with each other.
    enum class Align { Left, Center, Right };
    /// A rendered text: a white texture (owned by the cache) and its size in pixels.
    struct Text {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };
    /// The font the game ships with on Debian (fonts-dejavu-core).
    static constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    /// Textures are made for `renderer`, which must outlive the cache; fonts come from `fontFile`.
    TextCache(SDL_Renderer& renderer, std::filesystem::path fontFile);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    /// `text` with lines `lineHeight` pixels high, wrapped at `wrapWidth` pixels (0: only at
    /// line breaks); nullopt for empty text or when no font can be opened. The texture stays
    /// valid until an endFrame call finds it unused since the previous one.
    std::optional<Text> get(std::string_view text, int lineHeight, int wrapWidth, Align align);
    /// Frees the textures that were not asked for since the last call.
    void endFrame();
    /// Why text cannot be drawn (the font did not open); empty while all is well.
    const std::string& error() const { return error_; }

  private:
    struct TextureDeleter {
        void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
    };
    struct FontDeleter {
        void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
    };
    struct Entry {
        std::unique_ptr<SDL_Texture, TextureDeleter> texture;
        int width = 0, height = 0;
        bool used = true;
    };

    TTF_Font* font(int lineHeight);

    SDL_Renderer& renderer_;
    std::filesystem::path fontFile_;
    bool ttfReady_ = false;
    std::string error_;
    // Line height of the font per point of size, measured once.
    double heightPerPoint_ = 0;
    std::map<int, std::unique_ptr<TTF_Font, FontDeleter>> fonts_;
    std::unordered_map<std::string, Entry> texts_;
};

}  // namespace ts
