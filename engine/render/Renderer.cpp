/*
 * Composes a frame in two layers: the scene pass first, then the canvas pass on top. When the
 * scene pass reports that it drew nothing, a plain clear takes its place, so the canvases do not
 * land on the previous frame.
 */
#include "engine/render/Renderer.h"

#include <cmath>

#include "engine/scene/AssetCatalogue.h"

namespace ts {

TextCache::FontFiles Renderer::fontFiles(const AssetCatalogue* assets) {
    TextCache::FontFiles files;
    constexpr std::pair<TextCache::Face, const char*> kNames[] = {
        {TextCache::Face::Body, "Default"},
        {TextCache::Face::Bold, "Bold"},
        {TextCache::Face::Display, "Display"},
        {TextCache::Face::Icons, "Icons"}};
    for (const auto& [face, name] : kNames) {
        auto& list = files[static_cast<std::size_t>(face)];
        // Without a catalogue or a matching record, the face keeps an empty list.
        const nlohmann::json* f = assets ? assets->find("font", name) : nullptr;
        if (!f) continue;
        // A record may have both keys; the single file then comes ahead of the list.
        if (f->contains("file") && (*f)["file"].is_string())
            list.emplace_back((*f)["file"].get<std::string>());
        if (f->contains("files") && (*f)["files"].is_array())
            for (const auto& file : (*f)["files"])
                if (file.is_string()) list.emplace_back(file.get<std::string>());
    }
    return files;
}

// Members are built in declaration order, so text_ must stay declared before canvas_, which
// receives it.
Renderer::Renderer(SDL_Renderer& renderer, std::shared_ptr<const AssetCatalogue> assets)
    : renderer_(renderer),
      frame_(renderer),
      text_(renderer, fontFiles(assets.get())),
      scene_(assets),
      canvas_(renderer, text_, assets) {}

void Renderer::draw(Engine& engine) {
    if (!scene_.draw(frame_, engine)) {
        SDL_SetRenderDrawBlendMode(&renderer_, SDL_BLENDMODE_NONE);
        // Rounds to the nearest level: 0.07 * 255 = 17.85 becomes 18.
        auto channel = [](float v) { return static_cast<Uint8>(std::lround(v * 255)); };
        SDL_SetRenderDrawColor(&renderer_, channel(kBackground.r), channel(kBackground.g),
                               channel(kBackground.b), 255);
        SDL_RenderClear(&renderer_);
    }
    canvas_.draw(engine);
}

}  // namespace ts
