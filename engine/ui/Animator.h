#pragma once
// Marks an object as animated (a highlight, a pulse); front ends play the named state while
// the component is enabled and its object active.
#include <string>
#include <utility>

#include "engine/core/Component.h"

namespace ts {

class Animator : public Component {
  public:
    /// Switches to another named state.
    void setState(std::string name) { state = std::move(name); }

    /// Name of the animation to play; empty for the object's default one.
    std::string state;
};

}  // namespace ts
