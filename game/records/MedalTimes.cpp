#include "game/records/MedalTimes.h"

#include "engine/core/TypeBuilder.h"

namespace ts {

Medal MedalTimes::medalFor(double seconds) const {
    // A NaN time (never written) wins nothing: every comparison with it is false.
    if (seconds <= gold) return Medal::Gold;
    if (seconds <= silver) return Medal::Silver;
    if (seconds <= bronze) return Medal::Bronze;
    return Medal::None;
}

}  // namespace ts

namespace {
const ts::Registration<ts::MedalTimes> medalTimesRegistration{
    "MedalTimes", [](ts::TypeBuilder<ts::MedalTimes>& t) {
        t.field("gold", &ts::MedalTimes::gold)
            .field("silver", &ts::MedalTimes::silver)
            .field("bronze", &ts::MedalTimes::bronze);
    }};
}  // namespace
