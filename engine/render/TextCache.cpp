#include "engine/render/TextCache.h"

#include <algorithm>
#include <cmath>

namespace ts {
namespace {

constexpr int kProbePoints = 64;
constexpr int kMaxLineHeight = 1024;

}  // namespace

TextCache::TextCache(SDL_Renderer& renderer, std::filesystem::path fontFile)
    : renderer_(renderer), fontFile_(std::move(fontFile)) {
    if (TTF_Init() != 0)
        error_ = std::string("text cannot be drawn: ") + TTF_GetError();
    else
        ttfReady_ = true;
}

TextCache::~TextCache() {
    texts_.clear();
    fonts_.clear();
    if (ttfReady_) TTF_Quit();
}

TTF_Font* TextCache::font(int lineHeight) {
    if (!ttfReady_) return nullptr;
    if (heightPerPoint_ <= 0) {
        std::unique_ptr<TTF_Font, FontDeleter> probe(TTF_OpenFont(fontFile_.c_str(), kProbePoints));
        if (!probe) {
            error_ = "text cannot be drawn: " + fontFile_.string() + ": " + TTF_GetError();
            ttfReady_ = false;
            return nullptr;
        }
        heightPerPoint_ = static_cast<double>(TTF_FontHeight(probe.get())) / kProbePoints;
        if (heightPerPoint_ <= 0) heightPerPoint_ = 1;
    }
    const int points = std::max(1, static_cast<int>(std::lround(lineHeight / heightPerPoint_)));
    auto it = fonts_.find(points);
    if (it != fonts_.end()) return it->second.get();
    std::unique_ptr<TTF_Font, FontDeleter> f(TTF_OpenFont(fontFile_.c_str(), points));
    if (!f) return nullptr;
    return fonts_.emplace(points, std::move(f)).first->second.get();
}

std::optional<TextCache::Text> TextCache::get(std::string_view text, int lineHeight, int wrapWidth,
                                              Align align) {
    if (text.empty() || lineHeight <= 0) return std::nullopt;
    lineHeight = std::min(lineHeight, kMaxLineHeight);
    wrapWidth = std::max(0, wrapWidth);
    std::string key;
    key.reserve(text.size() + 24);
    key.append(text).push_back('\0');
    key += std::to_string(lineHeight) + ',' + std::to_string(wrapWidth) + ',' +
           std::to_string(static_cast<int>(align));
    if (auto it = texts_.find(key); it != texts_.end()) {
        it->second.used = true;
        return Text{it->second.texture.get(), it->second.width, it->second.height};
    }
    TTF_Font* f = font(lineHeight);
    if (!f) return std::nullopt;
    TTF_SetFontWrappedAlign(f, align == Align::Left    ? TTF_WRAPPED_ALIGN_LEFT
                               : align == Align::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                       : TTF_WRAPPED_ALIGN_CENTER);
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
    Text out{e.texture.get(), e.width, e.height};
    texts_.emplace(std::move(key), std::move(e));
    return out;
}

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
