#pragma once
// The named colours of the UI theme (the "Default" record of the assets' themes), for what takes
// its colour by name outside the UI's own drawing: a particle effect tinted "gold" bursts in the
// gold the coin counters are drawn in. One per run, handed over by the content when its scenes
// are registered; a run without content knows no names.
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Color.h"

namespace ts {

class AssetCatalogue;
class Engine;

class Palette {
  public:
    /// The palette of `engine`'s run, made (empty) on first use.
    static Palette& of(Engine& engine);

    /// Takes the names of the "Default" theme of `assets`, in place of any known before.
    void read(const AssetCatalogue& assets);
    /// The colour a text names: hex digits after a '#', or a palette name; nullopt when it is
    /// neither.
    std::optional<Color> color(std::string_view text) const;

  private:
    std::map<std::string, Color, std::less<>> colors_;
};

}  // namespace ts
