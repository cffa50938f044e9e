#include "engine/kit/ControlHub.h"

#include <algorithm>
#include <cmath>

#include "engine/core/TypeBuilder.h"

namespace ts {
namespace {
// Writers set the raw fields directly, so the range is enforced where the value is read.
float clampInput(float v) { return std::isnan(v) ? 0.f : std::clamp(v, -1.f, 1.f); }
}  // namespace

float ControlHub::verticalInput() const { return clampInput(vertical); }
float ControlHub::horizontalInput() const { return clampInput(horizontal); }

}  // namespace ts

namespace {
const ts::Registration<ts::ControlHub> reg{"ControlHub", [](ts::TypeBuilder<ts::ControlHub>& t) {
    t.field("vertical", &ts::ControlHub::vertical).field("horizontal", &ts::ControlHub::horizontal);
}};
}  // namespace
