/*
 * Merges keyboard and hold buttons into two input fields that scripts may also write. Polling runs
 * on frames and physics steps alike, and the two holding flags carry over whether the last poll
 * saw anything held, which decides if the fields are overwritten or left alone.
 */
#include "engine/kit/ControlHub.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/TypeBuilder.h"
#include "engine/services/Input.h"
#include "engine/ui/Button.h"

namespace ts {
namespace {
// Writers set the raw fields directly, so the range is enforced where the value is read.
float clampInput(float v) {
    // NaN is caught first, since clamp would let it through.
    return std::isnan(v) ? 0.f : std::clamp(v, -1.f, 1.f);
}

// An unset, disabled or inactive button counts as released, even if its pressed flag is still on.
bool held(const Ref<Button>& b) {
    return b && b->pressed && b->isActiveAndEnabled();
}
}  // namespace

float ControlHub::verticalInput() const {
    return clampInput(vertical);
}
float ControlHub::horizontalInput() const {
    return clampInput(horizontal);
}

void ControlHub::poll() {
    const Input& in = engine().input();
    auto key = [&](Key a, Key b) { return keyboard && (in.isHeld(a) || in.isHeld(b)); };
    // Opposite directions cancel: Up with Down gives 1 - 1 = 0.
    const float v = static_cast<float>(key(Key::Up, Key::W) || held(pedal)) -
                    static_cast<float>(key(Key::Down, Key::S) || held(brake));
    const float h = static_cast<float>(key(Key::Right, Key::D) || held(leanForward)) -
                    static_cast<float>(key(Key::Left, Key::A) || held(leanBack));
    // Kept apart from v, because holding both directions also gives 0 yet must still override a
    // script's value.
    const bool anyV = key(Key::Up, Key::W) || held(pedal) || key(Key::Down, Key::S) || held(brake);
    const bool anyH =
        key(Key::Right, Key::D) || held(leanForward) || key(Key::Left, Key::A) || held(leanBack);
    // Letting go returns the input to rest once; after that, written values stand.
    if (anyV || holdingVertical_) vertical = v;
    if (anyH || holdingHorizontal_) horizontal = h;
    // Stored last, so the next poll can spot the release and write the 0 once.
    holdingVertical_ = anyV;
    holdingHorizontal_ = anyH;
}

void ControlHub::onFrame() {
    poll();
}

void ControlHub::onPhysicsStep() {
    poll();
}

}  // namespace ts

namespace {
const ts::Registration<ts::ControlHub> controlHubRegistration{
    "ControlHub", [](ts::TypeBuilder<ts::ControlHub>& t) {
        t.field("vertical", &ts::ControlHub::vertical)
            .field("horizontal", &ts::ControlHub::horizontal)
            .field("pedal", &ts::ControlHub::pedal)
            .field("brake", &ts::ControlHub::brake)
            .field("leanBack", &ts::ControlHub::leanBack)
            .field("leanForward", &ts::ControlHub::leanForward)
            .field("keyboard", &ts::ControlHub::keyboard);
    }};
}  // namespace
