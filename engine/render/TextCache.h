#pragma once
// Text for the UI, drawn with SDL_ttf: fonts opened per face and line height on first use, and
// each rendered text kept as a white texture (tinted when drawn) for as long as frames keep
// using it. Each face is the first of its candidate files that exists; a face with none left
// falls back to the system's DejaVu font of the same weight, so text always draws.
#include <SDL.h>
#include <SDL_ttf.h>

#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ts {

class TextCache {
  public:
    /// How the lines of a wrapped text line up with each other.
    enum class Align { Left, Center, Right };
    /// The typefaces of the UI: body text, bold labels, large display titles, and the icons.
    enum class Face { Body, Bold, Display, Icons };
    static constexpr std::size_t kFaces = 4;
    /// Candidate font files per face, tried in order.
    using FontFiles = std::array<std::vector<std::filesystem::path>, kFaces>;
    /// A rendered text: a white texture (owned by the cache) and its size in pixels.
    struct Text {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };
    /// The fonts every Debian system with fonts-dejavu-core has.
    static constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kDefaultBoldFont =
        "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    /// Textures are made for `renderer`, which must outlive the cache.
    TextCache(SDL_Renderer& renderer, const FontFiles& files);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    /// `text` in `face` with lines `lineHeight` pixels high, wrapped at `wrapWidth` pixels (0:
    /// only at line breaks); nullopt for empty text or when no font can be opened. The texture
    /// stays valid until an endFrame call finds it unused since the previous one.
    std::optional<Text> get(std::string_view text, int lineHeight, int wrapWidth, Align align,
                            Face face = Face::Body);
    /// Frees the textures that were not asked for since the last call.
    void endFrame();
    /// True when `face` has a file of its own (the icon face has no fallback: callers draw
    /// their own picture without it).
    bool hasFace(Face face) const { return !files_[index(face)].empty(); }
    /// The file a face draws with (empty when it has none).
    const std::filesystem::path& file(Face face) const { return files_[index(face)]; }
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

    static std::size_t index(Face face) { return static_cast<std::size_t>(face); }
    TTF_Font* font(Face face, int lineHeight);

    SDL_Renderer& renderer_;
    std::array<std::filesystem::path, kFaces> files_;
    bool ttfReady_ = false;
    std::string error_;
    // Line height of each face's font per point of size, measured once.
    std::array<double, kFaces> heightPerPoint_{};
    std::map<std::pair<std::size_t, int>, std::unique_ptr<TTF_Font, FontDeleter>> fonts_;
    std::unordered_map<std::string, Entry> texts_;
};

}  // namespace ts
