#pragma once
// The engine's colours in SDL's bytes. A colour worked out from outside numbers may be out of
// range or not a number at all; either becomes a valid channel rather than undefined behaviour.
#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Color.h"

namespace ts {

inline SDL_Color toSdl(const Color& c) {
    auto ch = [](float v) {
        return static_cast<Uint8>(
            std::lround(std::clamp(std::isfinite(v) ? v : 0.f, 0.f, 1.f) * 255));
    };
    return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

}  // namespace ts
