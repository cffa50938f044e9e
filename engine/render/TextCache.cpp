/*
 * Turns strings into textures through SDL_ttf and keeps them in a map keyed by the text and its
 * layout. get looks in that map first, and only on a miss asks font for an opened face, renders a
 * surface and uploads it. Fonts stay open until the destructor, while textures live by a used mark
 * that get sets and endFrame clears. A frame should therefore request its texts with get, draw
 * them, and call endFrame once after that.
 */
#include "engine/render/TextCache.h"

#include <algorithm>
#include <cmath>

namespace ts {
namespace {

constexpr int kProbePoints = 64;
constexpr int kMaxLineHeight = 1024;

// The error_code overload reports an unreadable path as not a file instead of throwing, so the
// search simply moves on.
std::filesystem::path firstExisting(const std::vector<std::filesystem::path>& files) {
    for (const auto& f : files) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(f, ec)) return f;
    }
    return {};
}

}  // namespace

TextCache::TextCache(SDL_Renderer& renderer, const FontFiles& files) : renderer_(renderer) {
    for (std::size_t i = 0; i < kFaces; ++i) files_[i] = firstExisting(files[i]);
    const std::filesystem::path bold = firstExisting({kDefaultBoldFont, kDefaultFont});
    // The path is stored unchecked, so a missing default font shows up only when font tries to
    // open it. Icons gets no such default and may stay empty, which is what hasFace reports.
    if (files_[index(Face::Body)].empty()) files_[index(Face::Body)] = kDefaultFont;
    for (Face f : {Face::Bold, Face::Display})
        if (files_[index(f)].empty()) files_[index(f)] = bold.empty() ? kDefaultFont : bold;
    if (TTF_Init() != 0)
        error_ = std::string("text cannot be drawn: ") + TTF_GetError();
    else
        ttfReady_ = true;
}

TextCache::~TextCache() {
    // Fonts must be closed before TTF_Quit. The members would otherwise be destroyed after this
    // body, when the library is already shut down.
    texts_.clear();
    fonts_.clear();
    if (ttfReady_) TTF_Quit();
}

TTF_Font* TextCache::font(Face face, int lineHeight) {
    const std::size_t i = index(face);
    if (!ttfReady_) return nullptr;
    // A weight that cannot be opened still shows its words in the body face.
    if (files_[i].empty())
        return face == Face::Icons || face == Face::Body ? nullptr : font(Face::Body, lineHeight);
    const std::filesystem::path& file = files_[i];
    if (heightPerPoint_[i] <= 0) {
        // Opened only to measure the face; the probe closes at the end of this block.
        std::unique_ptr<TTF_Font, FontDeleter> probe(TTF_OpenFont(file.c_str(), kProbePoints));
        if (!probe) {
            if (face == Face::Body)
                error_ = "text cannot be drawn: " + file.string() + ": " + TTF_GetError();
            // Clearing the path makes the failure permanent: later calls skip the open and go
            // straight to the fallback. It must come after the message above, since file refers to
            // this same element.
            files_[i].clear();
            return face == Face::Body || face == Face::Icons ? nullptr
                                                             : font(Face::Body, lineHeight);
        }
        heightPerPoint_[i] = static_cast<double>(TTF_FontHeight(probe.get())) / kProbePoints;
        if (heightPerPoint_[i] <= 0) heightPerPoint_[i] = 1;
    }
    // A face 75 pixels high at 64 points measures about 1.17 pixels per point, so a 24 pixel line
    // asks for 24 / 1.17 = 20.5, rounded to 20 points. Nearby line heights that round alike share
    // one open font.
    const int points = std::max(1, static_cast<int>(std::lround(lineHeight / heightPerPoint_[i])));
    auto it = fonts_.find({i, points});
    if (it != fonts_.end()) return it->second.get();
    std::unique_ptr<TTF_Font, FontDeleter> f(TTF_OpenFont(file.c_str(), points));
    if (!f) return nullptr;
    return fonts_.emplace(std::pair{i, points}, std::move(f)).first->second.get();
}

std::optional<TextCache::Text> TextCache::get(std::string_view text, int lineHeight, int wrapWidth,
                                              Align align, Face face) {
    if (text.empty() || lineHeight <= 0) return std::nullopt;
    // Clamped before the key is built, so requests for 1024 and 2000 pixels share one entry.
    lineHeight = std::min(lineHeight, kMaxLineHeight);
    wrapWidth = std::max(0, wrapWidth);
    std::string key;
    key.reserve(text.size() + 24);
    // The numbers after this null byte never contain one, so a text ending in digits cannot
    // collide with another text's layout.
    key.append(text).push_back('\0');
    key += std::to_string(lineHeight) + ',' + std::to_string(wrapWidth) + ',' +
           std::to_string(static_cast<int>(align)) + ',' + std::to_string(index(face));
    if (auto it = texts_.find(key); it != texts_.end()) {
        it->second.used = true;
        return Text{it->second.texture.get(), it->second.width, it->second.height};
    }
    TTF_Font* f = font(face, lineHeight);
    if (!f) return std::nullopt;
    // Alignment is state of the font, which other texts share, so it is set again before
    // rendering.
    TTF_SetFontWrappedAlign(f, align == Align::Left    ? TTF_WRAPPED_ALIGN_LEFT
                               : align == Align::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                       : TTF_WRAPPED_ALIGN_CENTER);
    // A string_view need not end in a null byte, which the SDL_ttf calls rely on.
    const std::string owned(text);
    // Wrapped rendering makes the picture as wide as the wrap width; a line that fits is
    // rendered on its own, as wide as it is.
    int lineWidth = 0;
    const bool oneLine = owned.find('\n') == std::string::npos &&
                         TTF_SizeUTF8(f, owned.c_str(), &lineWidth, nullptr) == 0 &&
                         (wrapWidth == 0 || lineWidth <= wrapWidth);
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* surface = oneLine ? TTF_RenderUTF8_Blended(f, owned.c_str(), white)
                                   : TTF_RenderUTF8_Blended_Wrapped(f, owned.c_str(), white,
                                                                    static_cast<Uint32>(wrapWidth));
    if (!surface) return std::nullopt;
    Entry e;
    e.texture.reset(SDL_CreateTextureFromSurface(&renderer_, surface));
    e.width = surface->w;
    e.height = surface->h;
    SDL_FreeSurface(surface);
    if (!e.texture) return std::nullopt;
    SDL_SetTextureBlendMode(e.texture.get(), SDL_BLENDMODE_BLEND);
    // Taken before the entry is moved into the map; moving the unique_ptr hands over the same
    // texture, so this pointer stays good.
    Text out{e.texture.get(), e.width, e.height};
    texts_.emplace(std::move(key), std::move(e));
    return out;
}

// A text last requested in frame 1 survives that frame's call with its mark cleared, and is freed
// by the call ending frame 2.
void TextCache::endFrame() {
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (!it->second.used) {
            it = texts_.erase(it);
        } else {
            it->second.used = false;
            ++it;
        }
    }
}

}  // namespace ts
