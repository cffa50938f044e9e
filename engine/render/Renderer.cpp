#include "engine/render/Renderer.h"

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
        SDL_SetRenderDrawColor(&renderer_, static_cast<Uint8>(kBackground.r * 255),
                               static_cast<Uint8>(kBackground.g * 255),
                               static_cast<Uint8>(kBackground.b * 255), 255);
        SDL_RenderClear(&renderer_);
    }
    canvas_.draw(engine);
}

}  // namespace ts
