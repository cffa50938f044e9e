/*
 * Presses collect in queued_ until beginFrame exposes them for exactly one frame.
 */
#include "engine/services/Input.h"

namespace ts {

Input::Input() {
    for (std::size_t i = 0; i < kKeyCount; ++i) bound_[i] = keyCapName(static_cast<Key>(i));
}

void Input::beginFrame() {
    thisFrame_ = queued_;
    queued_.reset();
}

}  // namespace ts
