#include "engine/render/Renderer.h"

#include <cmath>

#include "engine/scene/AssetCatalogue.h"

namespace ts {

std::filesystem::path Renderer::fontFile(const AssetCatalogue* assets) {
    if (const nlohmann::json* f = assets ? assets->find("font", "Default") : nullptr)
        if (f->contains("file") && (*f)["file"].is_string()) {
            std::filesystem::path file = (*f)["file"].get<std::string>();
            if (std::filesystem::is_regular_file(file)) return file;
        }
    return TextCache::kDefaultFont;
}

Renderer::Renderer(SDL_Renderer& renderer, std::shared_ptr<const AssetCatalogue> assets)
    : renderer_(renderer),
      text_(renderer, fontFile(assets.get())),
      scene_(assets),
      canvas_(renderer, text_, assets) {}

void Renderer::draw(Engine& engine) {
    if (!scene_.draw(renderer_, engine)) {
        SDL_SetRenderDrawBlendMode(&renderer_, SDL_BLENDMODE_NONE);
        auto channel = [](float v) { return static_cast<Uint8>(std::lround(v * 255)); };
        SDL_SetRenderDrawColor(&renderer_, channel(kBackground.r), channel(kBackground.g),
                               channel(kBackground.b), 255);
        SDL_RenderClear(&renderer_);
    }
    canvas_.draw(engine);
}

}  // namespace ts
