/*
 * Lends out a streaming texture's memory for one frame at a time. A caller fills the target that
 * lock returns, then calls present, which unlocks the texture and copies it to the renderer;
 * locked_ ties the two calls together.
 */
#include "engine/render/FrameTexture.h"

namespace ts {

FrameTexture::FrameTexture(SDL_Renderer& renderer) : renderer_(renderer) {}

std::optional<SoftwareRaster::Target> FrameTexture::lock(int width, int height) {
    // A frame locked but never presented is dropped here, since the texture must be unlocked
    // before it is locked again.
    if (locked_) {
        SDL_UnlockTexture(texture_.get());
        locked_ = false;
    }
    // The null test also retries after a failure, when the remembered size may still match.
    if (!texture_ || width != width_ || height != height_) {
        texture_.reset(SDL_CreateTexture(&renderer_, SDL_PIXELFORMAT_ARGB8888,
                                         SDL_TEXTUREACCESS_STREAMING, width, height));
        if (!texture_) return std::nullopt;
        width_ = width;
        height_ = height;
        // Copied pixel for pixel, never filtered or blended with what the output held.
        SDL_SetTextureBlendMode(texture_.get(), SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(texture_.get(), SDL_ScaleModeNearest);
    }
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture_.get(), nullptr, &pixels, &pitch) != 0 || !pixels) {
        texture_.reset();
        return std::nullopt;
    }
    locked_ = true;
    return SoftwareRaster::Target{static_cast<Uint32*>(pixels), pitch, width, height};
}

void FrameTexture::present() {
    // Without a successful lock there is no new frame to copy, so the output stays as it is.
    if (!locked_) return;
    locked_ = false;
    SDL_UnlockTexture(texture_.get());
    SDL_RenderCopy(&renderer_, texture_.get(), nullptr, nullptr);
}

}  // namespace ts
