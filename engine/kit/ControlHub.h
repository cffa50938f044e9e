#pragma once
// The riding controls of the bicycle kit: the rider's forward/back and left/right input, as the
// on-screen controls, the keyboard or a script set it. The kit places it on "gameScenario".
#include "engine/core/Component.h"

namespace ts {

class ControlHub : public Component {
public:
    /// Name of the scene object the kit puts its control hub on.
    static constexpr const char* kObjectName = "gameScenario";

    /// `vertical` held within -1..1 (a NaN reads as 0).
    float verticalInput() const;
    /// `horizontal` held within -1..1 (a NaN reads as 0).
    float horizontalInput() const;

    /// Forward (+1) to backward (-1) riding input.
    float vertical = 0;
    /// Right (+1) to left (-1) steering input.
    float horizontal = 0;
};

}  // namespace ts
