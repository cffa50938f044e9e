#include "engine/services/Input.h"

namespace ts {

void Input::beginFrame() {
    thisFrame_ = queued_;
    queued_.reset();
}

}  // namespace ts
