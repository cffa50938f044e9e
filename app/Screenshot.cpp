/*
 * Draws the engine's current scene into an off-screen surface with SDL's software renderer,
 * encodes it as PNG in memory and writes that to disk. Saving runs these stages in order, and a
 * failing stage throws Screenshot::Error.
 */
#include "app/Screenshot.h"

#include <SDL_image.h>
#include <fmt/format.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasArea.h"

namespace ts {
namespace {

struct RendererDeleter {
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};

// SDL_image reports success even when every write to the file failed (a full disk), so the PNG
// is encoded into memory and written out with each step checked.
std::vector<unsigned char> encodePng(SDL_Surface* picture) {
    std::vector<unsigned char> bytes;
    SDL_RWops* sink = SDL_AllocRW();
    if (!sink) throw Screenshot::Error(std::string("no memory for the picture: ") + SDL_GetError());
    // SDL takes plain function pointers, so the callbacks below capture nothing and reach the
    // vector through this pointer. The vector must outlive the sink, which is closed before this
    // function returns.
    sink->hidden.unknown.data1 = &bytes;
    sink->size = [](SDL_RWops* rw) -> Sint64 {
        return static_cast<Sint64>(
            static_cast<std::vector<unsigned char>*>(rw->hidden.unknown.data1)->size());
    };
    // The sink only appends, so a seek moves nothing and reports the end.
    sink->seek = [](SDL_RWops* rw, Sint64, int) -> Sint64 { return SDL_RWsize(rw); };
    sink->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    sink->write = [](SDL_RWops* rw, const void* data, size_t size, size_t count) -> size_t {
        auto* out = static_cast<std::vector<unsigned char>*>(rw->hidden.unknown.data1);
        const auto* from = static_cast<const unsigned char*>(data);
        out->insert(out->end(), from, from + size * count);
        // SDL expects the number of items written, not of bytes.
        return count;
    };
    sink->close = [](SDL_RWops* rw) -> int {
        // Frees only the SDL_RWops; the encoded bytes stay with the caller.
        SDL_FreeRW(rw);
        return 0;
    };
    // The last argument makes SDL_image close the sink, so it is not closed here.
    if (IMG_SavePNG_RW(picture, sink, 1) != 0)
        throw Screenshot::Error(std::string("the picture cannot be encoded: ") + SDL_GetError());
    return bytes;
}

void writeFile(const std::filesystem::path& file, const std::vector<unsigned char>& bytes) {
    const auto fail = [&](int error) {
        return Screenshot::Error(fmt::format("{}: the picture cannot be written: {}", file.string(),
                                             std::strerror(error)));
    };
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) throw fail(errno);
    // The flush pushes out what stdio still buffers, so a full disk shows up here and not only at
    // fclose.
    const bool written =
        std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size() && std::fflush(out) == 0;
    // Saved at once, because fclose may overwrite errno.
    const int error = errno;
    // fclose stands first so that the file is closed even when writing failed; it can also fail
    // itself.
    if (std::fclose(out) == 0 && written) return;
    // If the writes went well, the failure was fclose's and errno is current; otherwise the saved
    // code tells the cause.
    const int reason = written ? errno : error;
    // Half a PNG is no picture; a device such as /dev/full stays as it is.
    std::error_code ec;
    // The error_code overloads report through ec, so a failed clean-up does not replace the write
    // error thrown next.
    if (std::filesystem::is_regular_file(file, ec)) std::filesystem::remove(file, ec);
    throw fail(reason);
}

}  // namespace

// Splits at the first x: "1280x720" gives {1280, 720}, while "1280x720x2" fails because "720x2" is
// not consumed whole. "0x720" fails as well, since an edge must be at least 1.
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
                                     int width, int height,
                                     const std::function<void(const Renderer&)>& inspect) {
    if (width < 1 || height < 1 || width > kMaxEdge || height > kMaxEdge)
        throw Error(fmt::format("a picture of {}x{} pixels cannot be taken (1 to {} on each side)",
                                width, height, kMaxEdge));
    Surface surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface) throw Error(std::string("no memory for the picture: ") + SDL_GetError());
    // The renderer draws into the surface's pixels, so the surface has to outlive it.
    std::unique_ptr<SDL_Renderer, RendererDeleter> sdl(SDL_CreateSoftwareRenderer(surface.get()));
    if (!sdl) throw Error(std::string("the software renderer cannot start: ") + SDL_GetError());
    // A picture leaves the game as it was: the canvas it was laid out on for the picture's
    // shape goes back to the one the game had.
    const CanvasArea* area = engine.findState<CanvasArea>();
    // Copied by value, since drawing may change the area. Without an area yet, the reference
    // canvas stands in.
    const Rect before = area ? area->rect : Layout::kReferenceCanvas;
    {
        Renderer renderer(*sdl, std::move(assets));
        renderer.draw(engine);
        // Presenting flushes the queued drawing into the surface; before it, the pixels may be
        // incomplete.
        SDL_RenderPresent(sdl.get());
        // The caller sees the renderer after drawing, while the picture's canvas is still in
        // place.
        if (inspect) inspect(renderer);
    }
    engine.state<CanvasArea>().rect = before;
    return surface;
}

void Screenshot::save(Engine& engine, std::shared_ptr<const AssetCatalogue> assets,
                      const std::filesystem::path& file, int width, int height) {
    Surface picture = take(engine, std::move(assets), width, height);
    // The file is not opened until drawing and encoding have succeeded, so a failure there leaves
    // an existing file untouched.
    writeFile(file, encodePng(picture.get()));
}

}  // namespace ts
