#pragma once
// Pictures of the running world taken offscreen: drawn by SDL's software renderer into a
// surface in memory and written as PNG, so no display is needed (headless runs, tests, CI).
#include <SDL.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace ts {

class AssetCatalogue;
class Engine;
class Renderer;

class Screenshot {
  public:
    /// A picture that cannot be drawn or written; the message says which and why.
    class Error : public std::runtime_error {
      public:
        using std::runtime_error::runtime_error;
    };
    struct SurfaceDeleter {
        void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    };
    /// A picture in memory (32-bit ARGB pixels).
    using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

    static constexpr int kDefaultWidth = 1280, kDefaultHeight = 720;
    /// Largest edge of a picture, in pixels.
    static constexpr int kMaxEdge = 8192;

    /// Width and height written "WxH" (each 1 to kMaxEdge); nullopt when the text is not one.
    static std::optional<std::pair<int, int>> parseSize(std::string_view text);
    /// The world as it stands now, `width` x `height` pixels; `assets` gives sprite and sky
    /// colours (may be null). `inspect` (may be empty) sees the renderer once it has drawn, for
    /// what it drew where. The canvas the game lays its UI out on is left as it was. Throws
    /// Error.
    static Surface take(Engine& engine, std::shared_ptr<const AssetCatalogue> assets,
                        int width = kDefaultWidth, int height = kDefaultHeight,
                        const std::function<void(const Renderer&)>& inspect = {});
    /// Takes a picture and writes it to `file` as PNG (the folder must exist). Throws Error.
    static void save(Engine& engine, std::shared_ptr<const AssetCatalogue> assets,
                     const std::filesystem::path& file, int width = kDefaultWidth,
                     int height = kDefaultHeight);
};

}  // namespace ts
