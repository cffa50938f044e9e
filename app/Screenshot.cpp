#include "app/Screenshot.h"

#include <SDL_image.h>
#include <fmt/format.h>

#include <charconv>

#include "engine/render/Renderer.h"

namespace ts {
namespace {

struct RendererDeleter {
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};

}  // namespace

std::optional<std::pair<int, int>> Screenshot::parseSize(std::string_view text) {
    const auto x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    auto number = [](std::string_view t) -> std::optional<int> {
        int v = 0;
        auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
        if (t.empty() || ec != std::errc() || end != t.data() + t.size() || v < 1 || v > kMaxEdge)
            return std::nullopt;
        return v;
    };
    const auto w = number(text.substr(0, x)), h = number(text.substr(x + 1));
    if (!w || !h) return std::nullopt;
    return std::pair{*w, *h};
}

Screenshot::Surface Screenshot::take(Engine& engine, std::shared_ptr<const AssetCatalogue> assets,
                                     int width, int height) {
    if (width < 1 || height < 1 || width > kMaxEdge || height > kMaxEdge)
        throw Error(fmt::format("a picture of {}x{} pixels cannot be taken (1 to {} on each side)",
                                width, height, kMaxEdge));
    Surface surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface) throw Error(std::string("no memory for the picture: ") + SDL_GetError());
    std::unique_ptr<SDL_Renderer, RendererDeleter> sdl(SDL_CreateSoftwareRenderer(surface.get()));
    if (!sdl) throw Error(std::string("the software renderer cannot start: ") + SDL_GetError());
    {
        Renderer renderer(*sdl, std::move(assets));
        renderer.draw(engine);
        SDL_RenderPresent(sdl.get());
    }
    return surface;
}

void Screenshot::save(Engine& engine, std::shared_ptr<const AssetCatalogue> assets,
                      const std::filesystem::path& file, int width, int height) {
    Surface picture = take(engine, std::move(assets), width, height);
    if (IMG_SavePNG(picture.get(), file.c_str()) != 0)
        throw Error(
            fmt::format("{}: the picture cannot be written: {}", file.string(), SDL_GetError()));
}

}  // namespace ts
