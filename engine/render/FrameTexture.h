#pragma once
// A streaming texture of one renderer that a frame painted in software goes out through: it is
// written in place, then copied over the renderer's whole output. Kept between frames, and made
// again only when the output's size changes, so the window and a headless picture draw the same
// pixels the same way.
#include <SDL.h>

#include <memory>
#include <optional>

#include "engine/render/SoftwareRaster.h"

namespace ts {

class FrameTexture {
  public:
    /// Goes out through `renderer` (not owned; it must outlive this).
    explicit FrameTexture(SDL_Renderer& renderer);

    SDL_Renderer& renderer() const { return renderer_; }
    /// The pixels of a `width` x `height` frame, to be written whole (what they held is
    /// undefined); empty when the renderer cannot hold such a texture.
    std::optional<SoftwareRaster::Target> lock(int width, int height);
    /// Copies the frame written since lock over the renderer's whole output.
    void present();

  private:
    struct Release {
        void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
    };

    SDL_Renderer& renderer_;
    std::unique_ptr<SDL_Texture, Release> texture_;
    int width_ = 0, height_ = 0;
    bool locked_ = false;
};

}  // namespace ts
