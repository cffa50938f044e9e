#pragma once
// The sky of the running world: which material front ends draw behind the scene. One per
// engine run, reached as engine.state<Sky>(); it keeps its material across scene loads until
// set again.
#include <utility>

#include "engine/core/AssetRef.h"

namespace ts {

class Sky {
  public:
    /// The material drawn as sky; empty for the front end's plain background.
    const MaterialRef& material() const { return material_; }
    void setMaterial(MaterialRef material) { material_ = std::move(material); }

  private:
    MaterialRef material_;
};

}  // namespace ts
