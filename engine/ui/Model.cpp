/*
 * Scales the alpha of the parts from `first` on, leaving earlier ones in the shared list alone.
 */
#include "engine/ui/Model.h"

#include <algorithm>

namespace ts {

void Model::fade(std::vector<ModelPart>& parts, std::size_t first) const {
    // Negated so that a NaN also changes nothing.
    if (!(translucency > 0)) return;
    const float keep = 1 - std::min(translucency, 1.f);
    for (std::size_t i = first; i < parts.size(); ++i) parts[i].color.a *= keep;
}

}  // namespace ts
