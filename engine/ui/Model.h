#pragma once
// The look of an object made of several primitives that code lays out each frame (a bicycle
// whose crank turns, a rider whose legs follow it), where a single Shape is too plain. The 3D
// view asks every active Model for its parts and paints them like shapes.
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/ModelPart.h"

namespace ts {

class Model : public Component {
  public:
    /// Appends the parts to draw now, in world space.
    virtual void addParts(std::vector<ModelPart>& out) const = 0;

    /// See-through share of every part, 0 solid to 1 invisible (a ghost of another ride).
    float translucency = 0;

  protected:
    /// Applies `translucency` to the parts from `first` on.
    void fade(std::vector<ModelPart>& parts, std::size_t first) const;
};

}  // namespace ts
