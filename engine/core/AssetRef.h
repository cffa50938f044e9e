#pragma once
// A named asset (material, sprite, clip, font) from the asset catalogue.
#include <string>

namespace ts {

struct MaterialKind {
    static constexpr const char* name = "material";
};
struct SpriteKind {
    static constexpr const char* name = "sprite";
};
struct ClipKind {
    static constexpr const char* name = "clip";
};
struct FontKind {
    static constexpr const char* name = "font";
};

/// Name of an asset of kind K; empty for none.
template <class K>
struct AssetRef {
    std::string name;
    bool empty() const { return name.empty(); }
    bool operator==(const AssetRef&) const = default;
};

using MaterialRef = AssetRef<MaterialKind>;
using SpriteRef = AssetRef<SpriteKind>;
using ClipRef = AssetRef<ClipKind>;
using FontRef = AssetRef<FontKind>;

}  // namespace ts
