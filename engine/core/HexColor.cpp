/*
 * Checks the length first, then decodes the digits into one buffer, from which a lambda builds
 * each channel. Any bad character rejects the whole text.
 */
#include "engine/core/HexColor.h"

namespace ts {
namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<Color> parseHexColor(std::string_view text) {
    if (text.empty() || text.front() != '#') return std::nullopt;
    text.remove_prefix(1);
    int digits[8];
    // This test also bounds the loop below, which writes one entry per character into an array of
    // eight.
    if (text.size() != 3 && text.size() != 6 && text.size() != 8) return std::nullopt;
    for (std::size_t i = 0; i < text.size(); ++i)
        if ((digits[i] = hexDigit(text[i])) < 0) return std::nullopt;
    // In "#ff8000", channel(1) reads digits 2 and 3: 8 * 16 + 0 = 128, about 0.502.
    auto channel = [&](std::size_t i) {
        // Short form: each digit stands for itself twice ("#f80" is "#ff8800").
        int v = text.size() == 3 ? digits[i] * 17 : digits[2 * i] * 16 + digits[2 * i + 1];
        return static_cast<float>(v) / 255.f;
    };
    return Color{channel(0), channel(1), channel(2), text.size() == 8 ? channel(3) : 1.f};
}

}  // namespace ts
